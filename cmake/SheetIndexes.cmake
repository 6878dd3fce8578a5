# SPDX-License-Identifier: GPL-3.0-or-later
# plenmark_embed_sheet_indexes(<target>): generates, in the calling directory's build
# folder, oldseriesrows.inc from data/oldseries/old-series-1m-chart.tsv and
# openseriessheets.inc from data/openseries/open-series-published-sheets.tsv, and puts
# them on <target>'s include path for engine/indexsheets.cpp to include. Each target
# that compiles that file calls this, so the two TSVs stay the one source.
function(plenmark_embed_sheet_indexes target)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
    set(old_tsv ${PROJECT_SOURCE_DIR}/data/oldseries/old-series-1m-chart.tsv)
    set(old_script ${PROJECT_SOURCE_DIR}/cmake/EmbedSheetIndex.cmake)
    add_custom_command(OUTPUT ${dir}/oldseriesrows.inc
        COMMAND ${CMAKE_COMMAND} -DINPUT=${old_tsv} -DOUTPUT=${dir}/oldseriesrows.inc -P ${old_script}
        DEPENDS ${old_tsv} ${old_script}
        COMMENT "Embedding the old-series 1:1,000,000 chart"
        VERBATIM)
    set(open_tsv ${PROJECT_SOURCE_DIR}/data/openseries/open-series-published-sheets.tsv)
    set(open_script ${PROJECT_SOURCE_DIR}/cmake/EmbedPublishedSheets.cmake)
    add_custom_command(OUTPUT ${dir}/openseriessheets.inc
        COMMAND ${CMAKE_COMMAND} -DINPUT=${open_tsv} -DOUTPUT=${dir}/openseriessheets.inc -P ${open_script}
        DEPENDS ${open_tsv} ${open_script}
        COMMENT "Embedding the published Open Series sheets"
        VERBATIM)
    target_sources(${target} PRIVATE ${dir}/oldseriesrows.inc ${dir}/openseriessheets.inc)
    target_include_directories(${target} PRIVATE ${dir})
endfunction()
