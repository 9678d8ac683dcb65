/*
 * Builds bank 399's boleto values and its CNAB 240 remittance from the titles of a TgbCobranca.
 * The check digit, the barcode free field, the printed number and segment P all start from the ten
 * digits of b399_dez_digitos, so a number that does not fit is refused in the same way everywhere.
 * GerarRemessa chooses by layout, and GerarRemessaCNAB240 then appends file header, batch header,
 * segments P, Q and R for each title and two trailers. The order matters, because the trailers
 * take their counts from the size of the list at that moment. The class keeps no state between
 * calls.
 */
#include "finance/boletos/banks/gbCob399.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/registro_cnab.h"

#include <QDate>
#include <QDateTime>

#include <utility>

namespace zx {

using namespace Qt::Literals::StringLiterals;
using cnab::data_remessa;
using cnab::Registro;
using cnab::valor_remessa;

namespace {

// This text also fills the 30-character bank name in the file header, so a change here changes the
// file sent as well as the name shown and the error messages.
const QString b399_nome = QStringLiteral("HSBC");

// Zeros fill the left side: "123" at width 5 becomes "00123". A longer text would lose its first
// digits, so callers that cannot accept that must check the length first.
QString b399_numero(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// Convenio and NossoNumero, five digits each, as the barcode and the remittance carry them. A
// longer number would lose its first digits and name another title, so it is refused.
QString b399_dez_digitos(const TgbTitulo& titulo) {
    const auto cabe = [](const QString& valor) {
        QString t = Formatar(valor, static_cast<int>(valor.size()));
        // Leading zeros do not count towards the limit: "00012345" leaves "12345" and fits, while
        // "123456" keeps six digits and is refused. An empty value fits too.
        while (t.startsWith(u'0'))
            t.remove(0, 1);
        return t.size() <= 5;
    };
    if (!cabe(titulo.Convenio) || !cabe(titulo.NossoNumero))
        throw ErroBoleto(
            QStringLiteral("O título (Nosso Número: %1, convênio %2) não cabe no nosso "
                           "número do %3: convênio e nosso número devem ter até 5 "
                           "dígitos cada")
                .arg(titulo.NossoNumero, titulo.Convenio, b399_nome));
    // The result has ten digits, which FormatarBoleto relies on when it cuts by position. Convenio
    // 12345 and NossoNumero 678 give "1234500678".
    return b399_numero(titulo.Convenio, 5) + b399_numero(titulo.NossoNumero, 5);
}

// Registration kind, CPF/CNPJ, payee code and account as both headers carry them; the
// registration number is 14 digits in the file header and 15 in the batch header.
QString b399_cedente(const TgbCedente& cedente, int largura_inscricao) {
    const TgbContaBancaria& conta = cedente.ContaBancaria;
    // The declared width is the sum of the fields below: 85 characters for the 14-digit
    // registration number and 86 for the 15-digit one. A new or wider field has to change this sum
    // and both headers, whose other fields fill exactly what remains of 240.
    return Registro(1 + largura_inscricao + 7 + 13 + 5 + 1 + 12 + 2 + 30)
        .num(cnab::tipo_inscricao(cedente.TipoInscricao, QStringLiteral("3")), 1)
        .num(cedente.NumeroCPFCGC, largura_inscricao)
        .fixo("COBCNAB"_L1)
        .num(cedente.CodigoCedente, 13)
        .num(conta.CodigoAgencia, 5)
        .num(conta.DigitoAgencia, 1)
        .num(conta.NumeroConta, 12)
        .num(conta.DigitoConta, 2)
        .txt(cedente.Nome, 30)
        .texto();
}

// "2" up to five days after the due date, "1" beyond; "300" without a protest after it.
QString b399_protesto(const TgbTitulo& titulo) {
    // A protest date on or before the due date, or one never set, counts as no protest.
    const int dias =
        titulo.DataProtesto > titulo.DataVencimento ? dias_protesto_remessa(titulo) : 0;
    if (dias == 0)
        return QStringLiteral("300");
    // Three days give "203", five give "205" and six give "106". Every branch returns three
    // characters, the width segment P leaves for it.
    return (dias <= 5 ? QStringLiteral("2") : QStringLiteral("1")) +
           b399_numero(QString::number(dias), 2);
}

// "1" and the days to the write-off, "2000" without one after the due date. The field has three
// digits: a longer term would go out as another one.
QString b399_baixa(const TgbTitulo& titulo) {
    // A write-off on the due date itself also takes this branch, as does a date left at zero.
    if (titulo.DataBaixa <= titulo.DataVencimento)
        return QStringLiteral("2000");
    const int dias = DiasEntreDatas(titulo.DataBaixa, titulo.DataVencimento);
    if (dias > 999)
        throw ErroBoleto(
            QStringLiteral("Prazo para baixa inválido: a baixa deve ser de até 999 dias "
                           "após o vencimento - Nosso número: %1")
                .arg(titulo.NossoNumero));
    // Sixty days give "1060". The code and its term are four characters together, as long as the
    // "2000" above.
    return QStringLiteral("1") + b399_numero(QString::number(dias), 3);
}

// Empty parts are skipped before joining, so a missing number leaves no double blank: "Rua A", ""
// and "ap 3" give "Rua A ap 3". Segment Q gives the result 38 characters.
QString b399_endereco(const TgbEndereco& e) {
    QStringList partes;
    for (const QString& parte : {e.Rua, e.Numero, e.Complemento})
        if (!parte.trimmed().isEmpty())
            partes.append(parte.trimmed());
    return partes.join(u' ');
}

// Runs on the first title before the headers are built from its payee, and again on each title in
// the loop, so one title of another bank stops the whole remittance.
void b399_confere_banco(const TgbTitulo& titulo) {
    if (cnab::codigo_banco_titulo(titulo) != QLatin1String("399"))
        throw ErroBoleto(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                             .arg(titulo.NossoNumero, QStringLiteral("399"), b399_nome));
}

}  // namespace

QStringList TgbBanco399::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"), QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"), QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa")};
}

void TgbBanco399::GetNomeBanco(QString& nome) {
    nome = b399_nome;
}

void TgbBanco399::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    // Works on the padded ten digits, not on NossoNumero alone, so the same NossoNumero under
    // another Convenio can have another digit.
    digito = Modulo11Base7(b399_dez_digitos(titulo));
}

void TgbBanco399::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    // The pieces add up to the 25 positions of a barcode free field: 10 for the number, 1 for its
    // digit, 4 for the agency, 5 and 2 for the account and 3 for the fixed ending.
    campo_livre = b399_dez_digitos(titulo) + titulo.CalculaDigitoNossoNumero() +
                  b399_numero(conta.CodigoAgencia, 4) + b399_numero(conta.NumeroConta, 5) +
                  b399_numero(conta.DigitoConta, 2) + QStringLiteral("001");
}

void TgbBanco399::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    agencia_codigo_cedente = conta.CodigoAgencia + u' ' + b399_numero(conta.NumeroConta, 5) +
                             b399_numero(conta.DigitoConta, 2);
    const QString dez = b399_dez_digitos(titulo);
    // Groups of two, three, three and two digits, then the check digit: "1234500678" prints as "12
    // 345 006 78" followed by a blank and the digit.
    nosso_numero = dez.mid(0, 2) + u' ' + dez.mid(2, 3) + u' ' + dez.mid(5, 3) + u' ' +
                   dez.mid(8, 2) + u' ' + titulo.CalculaDigitoNossoNumero();
    carteira = QStringLiteral("CSB");
    especie_documento = QStringLiteral("PD");
}

bool TgbBanco399::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    if (cobranca.LayoutArquivo == laCNAB240)
        return GerarRemessaCNAB240(cobranca, remessa);
    return false;
}

// An exception in the loop leaves the records written so far in remessa, so the list is a complete
// file only after a true return.
bool TgbBanco399::GerarRemessaCNAB240(TgbCobranca& cobranca, QStringList& remessa) {
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar remessa"));
    // Both headers describe the payee of the first title. The other titles are checked for their
    // bank but not for having the same payee.
    const TgbTitulo& primeiro = cobranca.Titulos.Items(0);
    b399_confere_banco(primeiro);
    const TgbCedente& cedente = primeiro.Cedente;
    // An invalid moment yields an empty time below, and the six-digit field is then all padding.
    const QDateTime momento = momento_de(cobranca.DataArquivo);

    remessa.append(
        Registro(240)
            .fixo("39900000"_L1)
            .brancos(9)
            .campos(b399_cedente(cedente, 14))
            .txt(b399_nome, 30)
            .brancos(10)
            .fixo("1"_L1)
            .num(data_remessa(cobranca.DataArquivo), 8)
            .num(momento.isValid() ? momento.toString(QStringLiteral("hhmmss")) : QString(), 6)
            .num(cobranca.NumeroArquivo, 6)
            .fixo("010"_L1)
            .zeros(5)
            .fixo("N"_L1)
            .brancos(11)
            .fixo("S"_L1)
            .brancos(56)
            .texto());
    // With the 15-digit registration number the payee block is 86 characters here, which brings
    // this record to 240.
    remessa.append(Registro(240)
                       .fixo("39900011R0100010"_L1)
                       .brancos(1)
                       .campos(b399_cedente(cedente, 15))
                       .brancos(80)
                       .num(cobranca.NumeroArquivo, 8)
                       .num(data_remessa(cobranca.DataArquivo), 8)
                       .brancos(41)
                       .texto());

    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo& titulo = cobranca.Titulos.Items(i);
        b399_confere_banco(titulo);
        const TgbContaBancaria& c = titulo.Cedente.ContaBancaria;
        const QString movimento = cnab::movimento_240(titulo);
        // Writes the 17 characters that all three segments share. The record number runs on
        // through the batch: the first title takes 1 to 3, the second 4 to 6. Its five digits hold
        // 33333 titles.
        const auto inicio = [&](int registro, QLatin1StringView segmento) {
            Registro r(240);
            r.fixo("39900013"_L1)
                .num(3 * i + registro, 5)
                .fixo(segmento)
                .brancos(1)
                .num(movimento, 2);
            return r;
        };

        // Segment P
        Registro p = inicio(1, "P"_L1);
        // Fields are placed by order alone, so moving or resizing one shifts all that follow it.
        // After the shared start these fields and the loop below must fill 223 characters.
        p.num(c.CodigoAgencia, 5)
            .num(c.DigitoAgencia, 1)
            .num(c.NumeroConta, 12)
            .num(c.DigitoConta, 2)
            .txt(b399_dez_digitos(titulo) + titulo.CalculaDigitoNossoNumero(), 11)
            .brancos(9)
            .dir(titulo.Carteira, 1)
            .fixo("11"_L1)
            .num(cnab::emissao_240(titulo.EmissaoBoleto), 2)
            .txt(titulo.NumeroDocumento, 15)
            .num(data_remessa(titulo.DataVencimento), 8)
            .num(valor_remessa(titulo, titulo.ValorDocumento), 15)
            .zeros(6)
            .num(cnab::especie_240(titulo.EspecieDocumento), 2)
            .fixo(titulo.AceiteDocumento == adSim ? "A"_L1 : "N"_L1)
            .num(data_remessa(titulo.DataDocumento), 8);
        // Interest and discount: "1", the date (zeros without one) and the amount, or "0" and
        // zeros.
        for (const auto& [valor, data] : {std::pair{titulo.ValorMoraJuros, titulo.DataMoraJuros},
                                          std::pair{titulo.ValorDesconto, titulo.DataDesconto}}) {
            // Both branches write 24 characters, 1 + 8 + 15 or 1 + 23, so the fields after them
            // stay in place. Interest must come before the discount.
            if (valor > 0)
                p.fixo("1"_L1).num(data_remessa(data), 8).num(valor_remessa(titulo, valor), 15);
            else
                p.fixo("0"_L1).zeros(23);
        }
        // The 25-character field repeats NossoNumero as the title holds it, without Convenio,
        // padding zeros or check digit.
        p.num(valor_remessa(titulo, titulo.ValorIOF), 15)
            .num(valor_remessa(titulo, titulo.ValorAbatimento), 15)
            .txt(titulo.NossoNumero, 25)
            .campos(b399_protesto(titulo))
            .campos(b399_baixa(titulo))
            .fixo("09"_L1)
            .zeros(10)
            .brancos(1);
        remessa.append(p.texto());

        // Segment Q: the payer
        const TgbPessoa& sacado = titulo.Sacado;
        const TgbEndereco& e = sacado.Endereco;
        remessa.append(inicio(2, "Q"_L1)
                           .num(cnab::tipo_inscricao(sacado.TipoInscricao, QStringLiteral("9")), 1)
                           .num(sacado.NumeroCPFCGC, 15)
                           .txt(sacado.Nome, 40)
                           .txt(b399_endereco(e), 38)
                           .brancos(2)
                           .txt(e.Bairro, 15)
                           .campo(e.CEP, 8, true, QLatin1Char('0'))
                           .txt(e.Cidade, 15)
                           .dir(e.Estado, 2)
                           .zeros(16)
                           .brancos(71)
                           .texto());

        // Segment R: the fine, from the day after the due date
        Registro r = inicio(3, "R"_L1);
        r.zeros(48);
        // Either branch fills 24 characters. A title due on 10 March with a fine gets 11 March as
        // the fine's date.
        if (titulo.ValorMulta != 0)
            r.fixo("1"_L1)
                .num(data_remessa(data_hora(data_de(titulo.DataVencimento).addDays(1))), 8)
                .num(valor_remessa(titulo, titulo.ValorMulta), 15);
        else
            r.zeros(24);
        remessa.append(r.brancos(151).texto());
    }

    // File header, batch header and details: the batch's records with its header and trailer.
    remessa.append(Registro(240)
                       .fixo("39900015"_L1)
                       .brancos(9)
                       .num(remessa.size(), 6)
                       .zeros(92)
                       .brancos(125)
                       .texto());
    // The list now holds the batch trailer too, and the added one is this record itself. One title
    // gives 5 in the batch trailer and 7 here.
    remessa.append(Registro(240)
                       .fixo("39999999"_L1)
                       .brancos(9)
                       .fixo("000001"_L1)
                       .num(remessa.size() + 1, 6)
                       .brancos(211)
                       .texto());
    return true;
}

// The factory makes a new object at each call and hands its ownership to the caller. The name is
// the key the bank is registered under.
void registra_banco_399() {
    registra_classe_banco(QStringLiteral("TgbBanco399"),
                          [] { return std::make_unique<TgbBanco399>(); });
}

}  // namespace zx
