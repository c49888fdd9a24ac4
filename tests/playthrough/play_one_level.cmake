# Plays one level's autopilot script alone, as a player resuming there would: a store whose first
# level not yet completed is LEVEL, the menu prologue (which chooses that level) and the level's
# script. Run with: cmake -DFURROW=... -DSOURCE=... -DLEVEL=N -DSCRIPT=NN-name.scenario -DWORK=dir -P
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/scripts)
file(COPY ${SOURCE}/data/scripts/00-menu.scenario ${SOURCE}/data/scripts/${SCRIPT} DESTINATION ${WORK}/scripts)
execute_process(COMMAND ${FURROW} prefs --prefs ${WORK}/prefs set levelUnlock ${LEVEL} RESULT_VARIABLE stored)
execute_process(COMMAND ${FURROW} prefs --prefs ${WORK}/prefs set level ${LEVEL} RESULT_VARIABLE stored_level)
if(NOT stored EQUAL 0 OR NOT stored_level EQUAL 0)
  message(FATAL_ERROR "could not store level ${LEVEL} as the one to play")
endif()
execute_process(COMMAND ${FURROW} play --autopilot --prefs ${WORK}/prefs --scripts ${WORK}/scripts
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE played OUTPUT_VARIABLE transcript ERROR_VARIABLE problems)
file(REMOVE_RECURSE ${WORK})
if(NOT played EQUAL 0)
  message(FATAL_ERROR "${transcript}\n${problems}\nlevel ${LEVEL} (${SCRIPT}) failed: exit ${played}")
endif()
