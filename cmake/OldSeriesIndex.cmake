# SPDX-License-Identifier: GPL-3.0-or-later
# plenmark_embed_old_series_index(<target>): generates oldseriesrows.inc from
# data/oldseries/old-series-1m-sheets.tsv in the calling directory's build folder and
# puts it on <target>'s include path, for engine/oldseriesindex.cpp to include. Each
# target that compiles that file calls this, so the TSV stays the one source.
function(plenmark_embed_old_series_index target)
    set(tsv ${PROJECT_SOURCE_DIR}/data/oldseries/old-series-1m-sheets.tsv)
    set(script ${PROJECT_SOURCE_DIR}/cmake/EmbedSheetIndex.cmake)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
    add_custom_command(OUTPUT ${dir}/oldseriesrows.inc
        COMMAND ${CMAKE_COMMAND} -DINPUT=${tsv} -DOUTPUT=${dir}/oldseriesrows.inc -P ${script}
        DEPENDS ${tsv} ${script}
        COMMENT "Embedding the old-series 1:1,000,000 index"
        VERBATIM)
    target_sources(${target} PRIVATE ${dir}/oldseriesrows.inc)
    target_include_directories(${target} PRIVATE ${dir})
endfunction()
