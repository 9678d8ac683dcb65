#pragma once
// A serial weighing scale read over termios: the line settings, the Toledo answers (ENQ asks,
// STX + weight + ETX answers) and the last weight with its codes. The port name (COM1..COM6)
// is mapped to a device path by the caller.

#include <QString>

#include <functional>
#include <stdexcept>

namespace zx::os {

// The port cannot be opened (missing, busy or not a serial line).
class ErroPortaBalanca : public std::runtime_error {
public:
    explicit ErroPortaBalanca(const QString& porta)
        : std::runtime_error(porta.toStdString()), porta_(porta) {}
    const QString& porta() const { return porta_; }

private:
    QString porta_;
};

enum class ModeloBalanca { Nenhum, Toledo, Toledo2090 };
enum class ParidadeSerial { Nenhuma, Impar, Par, Marca, Espaco };
enum class BitsParada { Um, UmEMeio, Dois };

// Codes of the last weight when no weight was read.
inline constexpr double kPesoTempoEsgotado = 0;
inline constexpr double kPesoInstavel = -1;
inline constexpr double kPesoNegativo = -2;
inline constexpr double kPesoSobrecarga = -10;

class TZxBAL {
public:
    ~TZxBAL();

    ModeloBalanca modelo = ModeloBalanca::Nenhum;
    QString porta = QStringLiteral("COM1");
    QString dispositivo;  // the device path the port name stands for
    int baud = 9600;
    int bits_dados = 8;
    ParidadeSerial paridade = ParidadeSerial::Nenhuma;
    BitsParada bits_parada = BitsParada::Um;

    // Called with the weight in kilograms after each read: a code (<= 0) when none was read.
    std::function<void(double)> LePeso;

    bool ativo() const { return fd_ >= 0; }
    // Opens and sets the line; ErroPortaBalanca when it cannot, std::runtime_error without a
    // model.
    void ativar();
    void desativar();
    // Asks for the weight and waits up to `tempo_ms` for the whole answer.
    double le_peso(int tempo_ms);
    double ultimo_peso_lido() const { return ultimo_; }

private:
    int fd_ = -1;
    double ultimo_ = 0;
};

}  // namespace zx::os
