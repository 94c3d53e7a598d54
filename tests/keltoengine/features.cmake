# engine features tests
