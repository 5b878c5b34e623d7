/* The floor for the rename benchmark: reads "old<TAB>new" lines and renames, nothing else. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fputs("usage: bench_rename_floor LIST (lines of old<TAB>new)\n", stderr);
        return 2;
    }
    FILE *list = fopen(argv[1], "r");
    if (!list) {
        perror(argv[1]);
        return 1;
    }
    char *line = NULL;
    size_t size = 0;
    ssize_t length;
    /* getline grows one buffer and reuses it for every line; the loop ends at end of file or on a
       read error. */
    while ((length = getline(&line, &size, list)) > 0) {
        if (line[length - 1] == '\n')
            line[length - 1] = 0;
        char *tab = strchr(line, '\t');
        /* A line with no tab is skipped silently. */
        if (!tab)
            continue;
        *tab = 0;
        /* The first failed rename ends the run with status 1; renames already done stay done. */
        if (rename(line, tab + 1) != 0) {
            perror(line);
            return 1;
        }
    }
    free(line);
    fclose(list);
    return 0;
}
