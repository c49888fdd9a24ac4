# Every target of ours gets the same language level and warning set.
function(furrow_target_defaults target)
  target_compile_options(${target} PRIVATE ${FURROW_WARNINGS})
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

# Component classes register themselves from static initialisers in their own translation units;
# a plain static link would drop those units, so the game library is linked whole
# (and it links the engine layer whole in turn).
function(furrow_link_game target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,furrow_game>")
endfunction()
