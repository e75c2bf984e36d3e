target_sources(${VT_TEST_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common/test_directory.cpp
                                         ${PROJECT_SOURCE_DIR}/tests/common/data_root_engine.cpp)
