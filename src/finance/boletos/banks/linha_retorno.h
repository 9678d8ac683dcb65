#pragma once
// Reading the fixed-width records of a bank's return file: numbers, amounts and dates by
// position, every refusal naming the line and the field.

#include "finance/boletos/gbCobranca.h"

#include <QDate>
#include <QStringView>

namespace zx::cnab {

// One record of the file with its line number (from 1), so that every refusal names the line.
class LinhaRetorno {
public:
    LinhaRetorno(const QString& linha, int numero) : linha_(linha), numero_(numero) {}

    int numero() const { return numero_; }
    QChar em(int posicao) const {
        return posicao <= linha_.size() ? linha_.at(posicao - 1) : QChar();
    }
    QString texto(int inicio, int fim) const {
        return linha_.mid(inicio - 1, fim - inicio + 1).toString();
    }
    QString aparado(int inicio, int fim) const { return texto(inicio, fim).trimmed(); }

    // A number field; a field read "trimmed" may also be all blanks (zero).
    qint64 numero(int inicio, int fim, const char* campo, bool aparar = false) const {
        QStringView v = linha_.mid(inicio - 1, fim - inicio + 1);
        if (aparar) {
            v = v.trimmed();
        }
        qint64 valor = 0;
        bool ok = aparar || !v.isEmpty();
        for (QChar c : v) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                ok = false;
                break;
            }
            valor = valor * 10 + (c.unicode() - '0');
        }
        if (!ok) {
            throw ErroBoleto(QStringLiteral("Linha %1: o campo %2 (posições %3 a %4) não é um "
                                            "número: \"%5\"")
                                 .arg(numero_)
                                 .arg(QString::fromUtf8(campo))
                                 .arg(inicio)
                                 .arg(fim)
                                 .arg(v.toString()));
        }
        return valor;
    }
    // Amounts carry two implied decimals.
    TMoeda valor(int inicio, int fim, const char* campo, bool aparar = false) const {
        return numero(inicio, fim, campo, aparar) * (kUmReal / 100);
    }
    // ddmmyyyy; "00000000" is no date only where the bank may leave the field empty.
    TDataHora data8(int inicio, const char* campo, bool zeros_sem_data = false) const {
        if (zeros_sem_data && texto(inicio, inicio + 7) == QLatin1String("00000000")) {
            return 0;
        }
        const qint64 n = numero(inicio, inicio + 7, campo);
        return data(QDate(int(n % 10000), int(n / 10000 % 100), int(n / 1000000)), inicio,
                    inicio + 7, campo);
    }
    // ddmmyy: a year above 69 is of the 1900s, any other of the 2000s.
    TDataHora data6(int inicio, const char* campo) const {
        const qint64 n = numero(inicio, inicio + 5, campo);
        const int aa = int(n % 100);
        return data(QDate(aa > 69 ? 1900 + aa : 2000 + aa, int(n / 100 % 100), int(n / 10000)),
                    inicio, inicio + 5, campo);
    }

private:
    TDataHora data(const QDate& d, int inicio, int fim, const char* campo) const {
        if (!d.isValid()) {
            throw ErroBoleto(QStringLiteral("Linha %1: o campo %2 (posições %3 a %4) não é uma "
                                            "data válida: \"%5\"")
                                 .arg(numero_)
                                 .arg(QString::fromUtf8(campo))
                                 .arg(inicio)
                                 .arg(fim)
                                 .arg(texto(inicio, fim)));
        }
        return data_hora(d);
    }

    QStringView linha_;
    int numero_;
};

// Registration kind as the files write it ("1"/"01" a person, "2"/"02" a company).
inline TTipoInscricao inscricao_lida(const QString& codigo) {
    if (codigo == QLatin1String("1") || codigo == QLatin1String("01")) {
        return tiPessoaFisica;
    }
    if (codigo == QLatin1String("2") || codigo == QLatin1String("02")) {
        return tiPessoaJuridica;
    }
    return tiOutro;
}

inline void confere_tamanho(const QString& linha, int numero, int tamanho) {
    if (linha.size() != tamanho) {
        throw ErroBoleto(QStringLiteral("Linha %1: tamanho de registro inválido: %2")
                             .arg(numero)
                             .arg(linha.size()));
    }
}

[[noreturn]] inline void sem_trailer(int ultima) {
    throw ErroBoleto(
        QStringLiteral("Linha %1: o retorno termina sem o trailer do arquivo").arg(ultima));
}

// The lines that count: blank lines at the end of a file are no records.
inline int linhas_uteis(const QStringList& linhas) {
    int n = static_cast<int>(linhas.size());
    while (n > 0 && linhas.at(n - 1).trimmed().isEmpty()) {
        --n;
    }
    return n;
}

}  // namespace zx::cnab
