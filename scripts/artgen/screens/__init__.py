# One module per screen folder (say Lobby.py), each with build(art); build.py runs them by file
# name after the shared modules. See docs/art.md.
