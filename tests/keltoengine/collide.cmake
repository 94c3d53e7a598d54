# engine collision tests
