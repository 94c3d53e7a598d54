// Filled in as the runtime grows.
