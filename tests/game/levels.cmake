# levels tests
