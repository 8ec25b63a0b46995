// HTTP: fetches the address given on the command line and shows the first line of what came back.
//
//   http.exe http://example.org/

#include <norvane/norvane.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::printf("usage: http.exe ADDRESS\n");
        return 2;
    }
    NCharConv convert;
    const wchar_t* const address = convert.a2w(argv[1]);

    // One request for one object. Connect() waits for the whole body, and fails for a status outside 200 to 299.
    NHttpConnection request;
    request.SetUserAgent(L"NorvaneLib example");
    const unsigned char* body = nullptr;
    unsigned size = 0;
    if (!request.Connect(address) || !request.GetResponseBody(&body, &size)) {
        std::printf("%s could not be fetched\n", argv[1]);
        return 1;
    }

    // The body is followed by a zero byte.
    const char* const text = reinterpret_cast<const char*>(body);
    std::printf("%u bytes, beginning: %.*s\n", size, static_cast<int>(std::strcspn(text, "\r\n")), text);
}
