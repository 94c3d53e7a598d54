target_sources(rolvanes_game PRIVATE)
