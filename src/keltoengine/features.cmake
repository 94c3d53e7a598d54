target_sources(keltoengine PRIVATE)
