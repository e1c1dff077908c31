# zorbel_embed_icon(TARGET NAME [AS ALIAS]): embeds data/icons/NAME.png in TARGET as
# ":/icons/NAME.png" (or ":/icons/ALIAS.png"), where the Qt backend looks for the icon a
# dialog template names.
function(zorbel_embed_icon target name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "AS" "")
  set(alias ${name})
  if(arg_AS)
    set(alias ${arg_AS})
  endif()
  set(file ${PROJECT_SOURCE_DIR}/data/icons/${name}.png)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias}.png)
  qt_add_resources(${target} ${target}_icon PREFIX /icons FILES ${file})
endfunction()
