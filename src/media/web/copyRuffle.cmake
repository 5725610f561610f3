# Copies what the program ships of Ruffle's npm package: the script, its chunks, the two
# WebAssembly builds and the licences; no source maps.
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST})
file(GLOB files ${SOURCE}/*.js ${SOURCE}/*.wasm ${SOURCE}/LICENSE*)
file(COPY ${files} DESTINATION ${DEST})
