# The cloud password lives in the system's secret store (qtkeychain).
find_package(Qt6Keychain REQUIRED)
target_link_libraries(voxtrel_core PUBLIC Qt6Keychain::Qt6Keychain)
