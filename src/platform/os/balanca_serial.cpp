#include "platform/os/balanca_serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>

#include <cerrno>
#include <string>

namespace zx::os {

namespace {

constexpr char kBalancaEnq = 0x05;
constexpr char kBalancaStx = 0x02;
constexpr char kBalancaEtx = 0x03;

speed_t velocidade(int baud) {
    switch (baud) {
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        default:
            return B9600;
    }
}

// The weight field of an answer: grams as digits, or a letter run for the states.
double interpreta(const std::string& campo, int casas) {
    if (campo.empty()) {
        return kPesoTempoEsgotado;
    }
    switch (campo.front()) {
        case 'I':
            return kPesoInstavel;
        case 'N':
            return kPesoNegativo;
        case 'S':
            return kPesoSobrecarga;
        default:
            break;
    }
    double valor = 0;
    for (char c : campo) {
        if (c < '0' || c > '9') {
            return kPesoInstavel;
        }
        valor = valor * 10 + (c - '0');
    }
    for (int i = 0; i < casas; ++i) {
        valor /= 10;
    }
    return valor;
}

}  // namespace

TZxBAL::~TZxBAL() {
    desativar();
}

void TZxBAL::ativar() {
    desativar();
    if (modelo == ModeloBalanca::Nenhum) {
        throw std::runtime_error("Modelo da balança não definido");
    }
    const QByteArray caminho = dispositivo.toLocal8Bit();
    const int fd =
        caminho.isEmpty() ? -1 : ::open(caminho.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        throw ErroPortaBalanca(porta);
    }
    termios t{};
    // Busy: another reader holds the line's lock.
    if (::tcgetattr(fd, &t) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw ErroPortaBalanca(porta);
    }
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, velocidade(baud));
    ::cfsetospeed(&t, velocidade(baud));
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= (bits_dados == 7 ? CS7 : CS8) | CLOCAL | CREAD;
    switch (paridade) {
        case ParidadeSerial::Impar:
            t.c_cflag |= PARENB | PARODD;
            break;
        case ParidadeSerial::Par:
            t.c_cflag |= PARENB;
            break;
        case ParidadeSerial::Marca:
            t.c_cflag |= PARENB | PARODD | CMSPAR;
            break;
        case ParidadeSerial::Espaco:
            t.c_cflag |= PARENB | CMSPAR;
            break;
        case ParidadeSerial::Nenhuma:
            break;
    }
    // termios has no one and a half: it is two on a line that is not 5 bits.
    if (bits_parada != BitsParada::Um) {
        t.c_cflag |= CSTOPB;
    }
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    ::tcsetattr(fd, TCSANOW, &t);
    ::tcflush(fd, TCIOFLUSH);
    fd_ = fd;
}

void TZxBAL::desativar() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

double TZxBAL::le_peso(int tempo_ms) {
    if (fd_ < 0) {
        throw ErroPortaBalanca(porta);
    }
    const int casas = 3;
    const std::size_t tamanho = modelo == ModeloBalanca::Toledo2090 ? 6 : 5;
    ::tcflush(fd_, TCIFLUSH);
    const char enq = kBalancaEnq;
    (void)::write(fd_, &enq, 1);

    std::string resposta;
    bool completa = false;
    QElapsedTimer relogio;
    relogio.start();
    while (!completa) {
        const qint64 resta = tempo_ms - relogio.elapsed();
        if (resta <= 0) {
            break;
        }
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(resta));
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            break;
        }
        char buf[64];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                continue;
            }
            break;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buf[i];
            if (c == kBalancaStx) {
                resposta.clear();
            } else if (c == kBalancaEtx) {
                completa = true;
                break;
            } else {
                resposta.push_back(c);
            }
        }
    }
    double peso = kPesoTempoEsgotado;
    if (completa) {
        peso = resposta.size() < tamanho ? kPesoInstavel
                                         : interpreta(resposta.substr(0, tamanho), casas);
    }
    ultimo_ = peso;
    if (LePeso) {
        LePeso(peso);
    }
    return peso;
}

}  // namespace zx::os
