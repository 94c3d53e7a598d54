# scenedisplay tests
