// The last of the program's script: the page starts the program.
zelmarisPage.start(createZelmaris);
