/* An independent Modbus RTU master on libmodbus, the benchmarks' yardstick
 * for the command-line tool's read: it reads the given register blocks with
 * function 3, one request each, in the order given, and exits.
 * Usage: modbus_peer_master DEVICE BAUD PARITY(E|O|N) ADDRESS START:COUNT...
 * Exit status 0 when every block was read, 1 otherwise (the error on stderr).
 * libmodbus sends each request as soon as the last reply is in: it keeps no
 * silence of 3.5 characters on the line. */
#include <errno.h>
#include <modbus.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc < 6) {
        fprintf(stderr, "usage: %s DEVICE BAUD PARITY ADDRESS START:COUNT...\n", argv[0]);
        return 2;
    }
    modbus_t* ctx = modbus_new_rtu(argv[1], atoi(argv[2]), argv[3][0], 8, 1);
    if (!ctx) return 1;
    modbus_set_slave(ctx, atoi(argv[4]));
    /* The same limits as the tool's: a reply complete within 1.2 s, no gap over 1 s. */
    modbus_set_response_timeout(ctx, 1, 200000);
    modbus_set_byte_timeout(ctx, 1, 0);
    if (modbus_connect(ctx) == -1) {
        fprintf(stderr, "connect: %s\n", modbus_strerror(errno));
        modbus_free(ctx);
        return 1;
    }
    uint16_t words[125];
    int status = 0;
    for (int k = 5; k < argc && status == 0; ++k) {
        int start = 0, count = 0;
        if (sscanf(argv[k], "%d:%d", &start, &count) != 2 || count < 1 || count > 125) {
            fprintf(stderr, "bad block %s\n", argv[k]);
            status = 2;
        } else if (modbus_read_registers(ctx, start, count, words) != count) {
            fprintf(stderr, "read %d %d: %s\n", start, count, modbus_strerror(errno));
            status = 1;
        }
    }
    modbus_close(ctx);
    modbus_free(ctx);
    return status;
}
