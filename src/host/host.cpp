// Filled in as the hosts grow.
