#include "finance/boletos/banks/registro_cnab.h"

#include <QDate>

#include <stdexcept>

namespace zx::cnab {

QString Registro::texto() const {
    if (texto_.size() != tamanho_)
        throw std::logic_error("registro de remessa com " + std::to_string(texto_.size()) +
                               " posições em vez de " + std::to_string(tamanho_));
    return texto_;
}

QString data_remessa(TDataHora data, bool ano_curto) {
    const QDate dia = data_de(data);
    if (!dia.isValid())
        return QString(ano_curto ? 6 : 8, QLatin1Char('0'));
    return dia.toString(ano_curto ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy"));
}

QString valor_remessa(const TgbTitulo& titulo, TMoeda valor) {
    if (valor < 0)
        throw ErroBoleto(
            QStringLiteral("Valor negativo em remessa - Nosso número: %1").arg(titulo.NossoNumero));
    return QString::number(centavos(valor));
}

QString codigo_banco_titulo(const TgbTitulo& titulo) {
    return Formatar(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, QLatin1Char('0'));
}

QString tipo_inscricao(TTipoInscricao tipo, const QString& outro) {
    switch (tipo) {
        case tiPessoaFisica:
            return QStringLiteral("1");
        case tiPessoaJuridica:
            return QStringLiteral("2");
        default:
            return outro;
    }
}

void recusa_ocorrencia(const TgbTitulo& titulo) {
    throw ErroBoleto(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1")
                         .arg(titulo.NossoNumero));
}

}  // namespace zx::cnab
