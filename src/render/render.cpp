// Filled in as the renderer grows.
