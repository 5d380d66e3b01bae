# The music and the long clips, kept as Ogg Vorbis beside their WAV (tools/CMakeLists.txt encodes
# them): the game plays the Ogg file, and the browser build packs it in place of the WAV.
set(PB_LONG_CLIPS music menuTheme longExp)
