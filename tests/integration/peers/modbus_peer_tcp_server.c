/* An independent Modbus TCP server on libmodbus, for interoperability tests
 * and the link benchmark: the register content of modbus_peer_slave.
 * Usage: modbus_peer_tcp_server [drop]
 * Listens on 127.0.0.1 at a free port and prints "ready PORT"; serves one
 * client at a time (any unit id) until killed. With "drop", the reply to
 * every second request is cut off after its first 9 bytes and the
 * connection closed, as a gateway switched off mid-reply. */
#include <arpa/inet.h>
#include <errno.h>
#include <modbus.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    const int drop = argc > 1 && strcmp(argv[1], "drop") == 0;
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", 0);
    if (!ctx) return 1;
    modbus_mapping_t* map = modbus_mapping_new(0, 0, 4000, 0);
    if (!map) return 1;
    for (int r = 0; r < 4000; ++r) map->tab_registers[r] = (uint16_t)(r * 3 + 1);
    const int server = modbus_tcp_listen(ctx, 1);
    if (server == -1) {
        fprintf(stderr, "listen: %s\n", modbus_strerror(errno));
        return 1;
    }
    struct sockaddr_in bound;
    socklen_t size = sizeof bound;
    getsockname(server, (struct sockaddr*)&bound, &size);
    printf("ready %d\n", ntohs(bound.sin_port));
    fflush(stdout);
    int served = 0;
    for (;;) {
        int listening = server;
        const int client = modbus_tcp_accept(ctx, &listening);
        if (client == -1) break;
        for (;;) {
            uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
            const int rc = modbus_receive(ctx, query);
            if (rc == -1) break;
            if (rc == 0) continue;
            if (drop && ++served % 2 == 0) {
                /* The header of a read's whole reply and the first two bytes
                 * of its PDU, then nothing. */
                const int length = 3 + 2 * ((query[10] << 8) | query[11]);
                uint8_t part[9] = {query[0], query[1], 0, 0, (uint8_t)(length >> 8), (uint8_t)length,
                                   query[6], query[7], (uint8_t)(length - 3)};
                if (write(client, part, sizeof part) < 0) break;
                break;
            }
            if (modbus_reply(ctx, query, rc, map) == -1) break;
        }
        close(client);
    }
    modbus_mapping_free(map);
    modbus_free(ctx);
    return 0;
}
