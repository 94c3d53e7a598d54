# engine core tests
