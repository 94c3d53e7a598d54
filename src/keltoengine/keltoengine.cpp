// Filled in as the engine grows.
