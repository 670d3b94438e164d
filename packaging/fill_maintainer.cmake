# Copies a packaging file, putting the package's maintainer where it says @MAINTAINER@:
#   cmake -DMAINTAINER="Name <address>" -P fill_maintainer.cmake <input> <output>
cmake_minimum_required(VERSION 3.25)
math(EXPR last "${CMAKE_ARGC} - 1")
math(EXPR first "${CMAKE_ARGC} - 2")
configure_file("${CMAKE_ARGV${first}}" "${CMAKE_ARGV${last}}" @ONLY)
