# tank tests
