/* An independent Modbus RTU slave on libmodbus, for interoperability tests.
 * Usage: modbus_peer_slave DEVICE ADDRESS BAUD PARITY(E|O|N)
 * Holds 4000 holding registers; register r starts as r * 3 + 1 (low 16 bits).
 * Prints "ready" once listening; answers until killed. */
#include <errno.h>
#include <modbus.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s DEVICE ADDRESS BAUD PARITY\n", argv[0]);
        return 2;
    }
    modbus_t* ctx = modbus_new_rtu(argv[1], atoi(argv[3]), argv[4][0], 8, 1);
    if (!ctx) return 1;
    modbus_set_slave(ctx, atoi(argv[2]));
    modbus_mapping_t* map = modbus_mapping_new(0, 0, 4000, 0);
    if (!map) return 1;
    for (int r = 0; r < 4000; ++r) map->tab_registers[r] = (uint16_t)(r * 3 + 1);
    if (modbus_connect(ctx) == -1) {
        fprintf(stderr, "connect: %s\n", modbus_strerror(errno));
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
        int rc = modbus_receive(ctx, query);
        if (rc > 0)
            modbus_reply(ctx, query, rc, map);
        else if (rc == -1 && errno != EMBBADCRC && errno != ETIMEDOUT && errno != EMBBADDATA)
            break;
    }
    modbus_mapping_free(map);
    modbus_close(ctx);
    modbus_free(ctx);
    return 0;
}
