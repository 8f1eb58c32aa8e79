"""Which record owns which global.

RECORDS lists the records in the order their structs are written: the record's
type, its instance, its home header (where the struct is declared; created when
missing) and the .cpp that defines the instance (created when missing).

A global goes to the first rule that matches it: NAME_RULES by name, then
HEADER_RULES by the header that declared it (the .cpp that defined it for state
of an anonymous namespace), by longest path prefix.

LEFT_LOOSE names globals that stay as they are, each with its reason.
"""

RECORDS = [
    # type, instance, home header, instance .cpp, what it holds
    ("ArchiveState", "gArchiveState", "archive/archive_state.h", "archive/archive_state.cpp",
     "the open data files, their handles and the archive directory"),
    ("ResourceState", "gResourceState", "resources/resource_state.h", "resources/resource_state.cpp",
     "what start-up loads: image and screen slots, fonts, colours, the experience table"),
    ("SoundState", "gSoundState", "audio/audio_state.h", "audio/audio_state.cpp",
     "music and sound effects: what plays, the volumes, the temporary music files"),
    ("FrameState", "gFrameState", "frame/frame_state.h", "frame/frame_state.cpp",
     "the message lines and their log, the input counters, the hot keys"),
    ("CatalogueState", "gCatalogueState", "catalogues/catalogue_state.h", "catalogues/catalogue_state.cpp",
     "the kind catalogues read from the data"),
    ("RunState", "gRunState", "run/run_state.h", "run/run_state.cpp",
     "the program state, the run's flags and the settings values the game reads"),
    ("FloorState", "gFloorState", "floors/floors_state.h", "floors/floors_state.cpp",
     "the floor: its grids, its tables of items, traps and monsters, its building and events"),
    ("ItemState", "gItemState", "items/items_state.h", "items/items_state.cpp",
     "the bag, the containers, item knowledge and the item menus' requests"),
    ("MonsterState", "gMonsterState", "monsters/monsters_state.h", "monsters/monsters_state.cpp",
     "the monsters' turn, their shots, strikes and moves"),
    ("HeroState", "gHeroState", "hero/hero_state.h", "hero/hero_state.cpp",
     "the hero: where he is, his stats, his timed states, his acts and the world turn"),
    ("DiscState", "gDiscState", "discs/discs_state.h", "discs/discs_state.cpp",
     "DISCs and item use: their effects' requests, the workshop"),
    ("RenderState", "gRenderState", "stage/render_state.h", "stage/render_state.cpp",
     "the scene, the map, the sprites and the HUD"),
    ("EffectState", "gEffectState", "stage/effects_state.h", "stage/effects_state.cpp",
     "the effect pictures: triggers, selectors and their row parameters"),
    ("MenuState", "gMenuState", "menus/menus_state.h", "menus/menus_state.cpp",
     "the windows and menus, the collections and the run records"),
    ("HubState", "gHubState", "hub/hub_state.h", "hub/hub_state.cpp",
     "the hub, the story and its questions, the companions"),
    ("PuzzleState", "gPuzzleState", "puzzle/puzzle_state.h", "puzzle/puzzle_state.cpp",
     "the puzzle mode"),
    ("ChatState", "gChatState", "netchat/netchat_state.h", "netchat/netchat_state.cpp",
     "the network chat: connection, windows, status panes, gifts"),
    ("ShellState", "gShellState", "shell/shell_state.h", "shell/shell_state.cpp",
     "the shell: title screen, save slots, loading"),
]

HEADER_RULES = {
    "src/archive/": "ArchiveState",
    "src/resources/": "ResourceState",
    "src/audio/": "SoundState",
    "src/frame/": "FrameState",
    "src/catalogues/": "CatalogueState",
    "src/run/": "RunState",
    "src/floors/": "FloorState",
    "src/items/": "ItemState",
    "src/monsters/": "MonsterState",
    "src/hero/": "HeroState",
    "src/discs/": "DiscState",
    "src/render/": "RenderState",
    "src/effects/": "EffectState",
    "src/menus/": "MenuState",
    "src/hub/": "HubState",
    "src/puzzle/": "PuzzleState",
    "src/netchat/": "ChatState",
    "src/shell/": "ShellState",
}

NAME_RULES = {
    # The followers' table: its record type lives in floors/floor_entry.h, which
    # reads the floor record, so the table cannot sit in the floor record; the
    # followers walk with the hero.
    "gFollowers": "HeroState",
    "gFollowerCount": "HeroState",
}

LEFT_LOOSE = {
}
