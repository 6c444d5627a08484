# SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
# SPDX-License-Identifier: Zlib
"""A TCP proxy on a free loopback port that holds every byte DELAY milliseconds each way before
passing it on to 127.0.0.1:PORT. It prints the port it listens on, then serves until killed.
    lag_proxy.py PORT DELAY"""
import asyncio
import sys


async def pipe(reader, writer, delay):
    """Each piece leaves `delay` after it came, in order, whatever came meanwhile."""
    loop = asyncio.get_running_loop()
    pieces = asyncio.Queue()

    async def take():
        while data := await reader.read(65536):
            pieces.put_nowait((loop.time() + delay, data))
        pieces.put_nowait((loop.time() + delay, b""))

    taking = asyncio.ensure_future(take())
    try:
        while True:
            due, data = await pieces.get()
            await asyncio.sleep(max(0.0, due - loop.time()))
            if not data:
                break
            writer.write(data)
            await writer.drain()
    finally:
        taking.cancel()
        writer.close()


async def main(port, delay):
    async def serve(client_reader, client_writer):
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", port)
        await asyncio.gather(pipe(client_reader, server_writer, delay), pipe(server_reader, client_writer, delay),
                             return_exceptions=True)

    server = await asyncio.start_server(serve, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    async with server:
        await server.serve_forever()


asyncio.run(main(int(sys.argv[1]), int(sys.argv[2]) / 1000))
