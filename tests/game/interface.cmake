# interface tests
