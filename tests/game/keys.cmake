# key state tests
