// Filled in as the art grows.
