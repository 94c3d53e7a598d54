# game shell tests
