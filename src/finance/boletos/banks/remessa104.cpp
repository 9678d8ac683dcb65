/*
 * Builds the lines of a collection file for bank 104 from the titles of a TgbCobranca, in 240 or
 * 400 columns. GerarRemessa picks the writer by LayoutArquivo; both writers clear the output list,
 * run a checking pass over the titles and only then append records, so a title refused in that
 * pass leaves the list empty. The header records take their payee data from the first title, the
 * detail records from each title in turn. In the 240 layout the first title also decides between
 * two field arrangements, SICOB and the other one, which must fill the same columns.
 */
#include "finance/boletos/banks/gbCob104.h"
#include "finance/boletos/banks/registro_cnab.h"

#include <QDate>
#include <QDateTime>

namespace zx {

using namespace Qt::Literals::StringLiterals;
using cnab::data_remessa;
using cnab::Registro;
using cnab::valor_remessa;

namespace {

const QString& r104_nome() {
    static const QString nome = QStringLiteral("Caixa Econ. Federal");
    return nome;
}

// Fills a number with zeros up to a fixed width, so the code "567890" at width 8 becomes
// "00567890".
QString r104_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// Throws when the bank code of the title is not 104 and names the title by its NossoNumero, so the
// user can find it. The 240 writer calls it on the first title before working out the payee codes,
// then on every title.
void r104_confere_banco(const TgbTitulo& titulo) {
    if (cnab::codigo_banco_titulo(titulo) != QLatin1String("104"))
        throw ErroBoleto(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                             .arg(titulo.NossoNumero, QStringLiteral("104"), r104_nome()));
}

// The payee code with its two check digits, as the SICOB headers carry it.
struct R104Sicob {
    // The payee code is held in two widths because the headers use both: codigo8 goes with
    // agencia4 and digito in the first group, codigo12 with the two check digits in the second.
    QString agencia4, codigo8, digito, codigo12, dv_codigo, dv_agencia_codigo;
};

// Works out the payee codes once, so the file header and the batch header carry the same values.
// An empty payee digit is refused too, not only one that is too long.
R104Sicob r104_sicob(const TgbCedente& cedente) {
    // The digit is one position of both headers: anything else would shift the rest of them.
    if (cedente.DigitoCodigoCedente.size() != 1)
        throw ErroBoleto(
            QStringLiteral(
                "O dígito do código do cedente deve ter um caractere (informado: \"%1\")")
                .arg(cedente.DigitoCodigoCedente));
    R104Sicob s;
    const QString agencia = cedente.ContaBancaria.CodigoAgencia;
    s.agencia4 = r104_num(agencia, 4);
    s.codigo8 = r104_num(cedente.CodigoCedente, 8);
    s.digito = cedente.DigitoCodigoCedente;
    s.codigo12 = r104_num(cedente.CodigoCedente, 12);
    s.dv_codigo = Modulo11(s.codigo12, 9);
    // With agency "1234" and payee code "567890" the digit is taken over the 17 characters
    // "01234000000567890": the agency has five digits here, although agencia4 keeps four.
    s.dv_agencia_codigo = Modulo11(r104_num(agencia, 5) + s.codigo12, 9);
    return s;
}

// The first digit depends on who issues the bill and is the same in both arrangements; the second
// is always 0 outside SICOB. Any value other than the three named ones falls into the last pair,
// 52 or 50.
QString r104_emissao(TEmissaoBoleto emissao, bool sicob) {
    switch (emissao) {
        case ebBancoEmite:
            return sicob ? QStringLiteral("11") : QStringLiteral("10");
        case ebClienteEmite:
            return sicob ? QStringLiteral("22") : QStringLiteral("20");
        case ebBancoReemite:
            return sicob ? QStringLiteral("41") : QStringLiteral("40");
        default:
            return sicob ? QStringLiteral("52") : QStringLiteral("50");
    }
}

// Own number as SICOB positions 47-57 carry it, by wallet.
QString r104_nosso_numero_sicob(const TgbTitulo& titulo) {
    // Each branch has to give eleven characters, the width of the field. Wallet 11 uses "82",
    // eight digits and a check digit; wallet 12 uses "9", nine digits and a check digit; the
    // others use ten digits and a check digit. Wallet 11 with own number 12345678 thus gives
    // "8212345678" plus the digit.
    if (titulo.Carteira == QLatin1String("11")) {
        const QString n = QStringLiteral("82") + r104_num(cnab::nosso_numero_remessa(titulo, 8), 8);
        return n + Modulo11(n, 11);
    }
    if (titulo.Carteira == QLatin1String("12")) {
        const QString n = QStringLiteral("9") + r104_num(cnab::nosso_numero_remessa(titulo, 9), 9);
        return n + Modulo11(n, 9);
    }
    const QString n = r104_num(cnab::nosso_numero_remessa(titulo, 10), 10);
    return n + Modulo11(n, 11);
}

// An empty number or complement still leaves its blank. All three parts share the 40 columns of
// the address field.
QString r104_endereco(const TgbEndereco& e) {
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

}  // namespace

// A layout other than these two returns false and leaves remessa as it was. Refusals inside the
// writers arrive as exceptions, not as false.
bool TgbBanco104::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    switch (cobranca.LayoutArquivo) {
        case laCNAB240:
            return GerarRemessaCNAB240(cobranca, remessa);
        case laCNAB400:
            return GerarRemessaCNAB400(cobranca, remessa);
        default:
            return false;
    }
}

bool TgbBanco104::GerarRemessaCNAB240(TgbCobranca& cobranca, QStringList& remessa) {
    // Cleared ahead of the checks, so lines of an earlier run do not survive when this run throws.
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar remessa"));

    const TgbTitulo& primeiro = cobranca.Titulos.Items(0);
    const TgbCedente& cedente = primeiro.Cedente;
    const TgbContaBancaria& conta = cedente.ContaBancaria;
    const QString tipo_cedente = cnab::tipo_inscricao(cedente.TipoInscricao, QStringLiteral("3"));
    r104_confere_banco(primeiro);
    // Only the first title's TipoLayout is read, and the choice then holds for both headers, every
    // segment and the batch trailer.
    const bool sicob = primeiro.TipoLayout == QLatin1String("SICOB");
    R104Sicob s;
    if (sicob)
        s = r104_sicob(cedente);
    const int n = cobranca.Titulos.Count();

    // Every title is checked before a record is written: a refusal leaves no lines behind.
    std::vector<QString> comandos;
    // Holds one entry per title in list order, like comandos; the writing loop reads both with the
    // same index i.
    std::vector<int> dias_protesto;
    comandos.reserve(static_cast<std::size_t>(n));
    dias_protesto.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        r104_confere_banco(t);
        comandos.push_back(cnab::movimento_240(t));
        // Called only for its check, so the result is dropped. The same call gives the 15-digit
        // number when segment P is written, and a number that fails must stop the run here, while
        // the output is still empty.
        if (!sicob)
            (void)digitos_boleto(t, t.NossoNumero, 15, "Nosso número");
        // A protest on or before the due date is no protest here; beyond 99 days it is refused.
        dias_protesto.push_back(t.DataProtesto > t.DataVencimento ? dias_protesto_remessa(t) : 0);
    }
    // Three segments per title, two headers and two trailers: two titles make 3 * 2 + 4 = 10
    // lines.
    remessa.reserve(3 * n + 4);

    const QDateTime momento = momento_de(cobranca.DataArquivo);
    Registro ha(240);
    // Records are filled from left to right, so the column of a field depends on the widths before
    // it. These fields take columns 1-32, and each branch below then adds exactly 20 characters,
    // up to column 52.
    ha.fixo("10400000"_L1).brancos(9).num(tipo_cedente, 1).num(cedente.NumeroCPFCGC, 14);
    if (sicob)
        ha.num(s.agencia4, 4).fixo("870"_L1).num(s.codigo8, 8).txt(s.digito, 1).brancos(4);
    else
        ha.zeros(20);
    // After the agency both branches add 15 characters, 1 + 12 + 1 + 1 or 1 + 6 + 7 + 1, so the
    // name starts at column 73 either way.
    ha.num(conta.CodigoAgencia, 5);
    if (sicob)
        ha.dir(conta.DigitoAgencia, 1)
            .num(s.codigo12, 12)
            .num(s.dv_codigo, 1)
            .num(s.dv_agencia_codigo, 1);
    else
        ha.num(conta.DigitoAgencia, 1).num(cedente.CodigoCedente, 6).zeros(7).fixo("0"_L1);
    ha.txt(cedente.Nome, 30)
        .txt(QStringLiteral("CAIXA ECONOMICA FEDERAL"), 30)
        .brancos(10)
        .fixo("1"_L1)
        .num(data_remessa(cobranca.DataArquivo), 8)
        .num(momento.isValid() ? momento.toString(QStringLiteral("hhmmss")) : QString(), 6)
        .num(cobranca.NumeroArquivo, 6)
        .fixo(sicob ? "030"_L1 : "050"_L1)
        .zeros(5)
        .brancos(20)
        .fixo("REMESSA-PRODUCAO    "_L1)
        .brancos(29);
    remessa.append(ha.texto());

    Registro hl(240);
    hl.fixo("10400011R0100"_L1)
        .fixo(sicob ? "020"_L1 : "030"_L1)
        .brancos(1)
        .num(tipo_cedente, 1)
        .num(cedente.NumeroCPFCGC, 15);
    // The same balance as in the file header: 20 characters in each branch here and 14 in each
    // branch after the agency, which keeps the name at column 74.
    if (sicob)
        hl.num(s.agencia4, 4).fixo("870"_L1).num(s.codigo8, 8).txt(s.digito, 1).brancos(4);
    else
        hl.num(cedente.CodigoCedente, 6).zeros(14);
    hl.num(conta.CodigoAgencia, 5).num(conta.DigitoAgencia, 1);
    if (sicob)
        hl.num(s.codigo12, 12).num(s.dv_codigo, 1).num(s.dv_agencia_codigo, 1);
    else
        hl.num(cedente.CodigoCedente, 6).fixo("00000000"_L1);
    hl.txt(cedente.Nome, 30)
        .brancos(80)
        .num(cobranca.NumeroArquivo, 8)
        .num(data_remessa(cobranca.DataArquivo), 8)
        .brancos(41);
    remessa.append(hl.texto());

    // Counts detail lines over the whole batch and is not reset per title: the title at index i
    // gets 3i + 1, 3i + 2 and 3i + 3 for its P, Q and R segments.
    int sequencia = 0;
    for (int i = 0; i < n; ++i) {
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        const TgbContaBancaria& c = t.Cedente.ContaBancaria;
        const QString& comando = comandos[static_cast<std::size_t>(i)];
        // Writes the first 17 columns of a segment and repeats the title's command in each one.
        // The call itself takes the next sequence number, so segments must be started in the order
        // in which they are appended.
        const auto inicio = [&](char segmento) {
            Registro r(240);
            r.fixo("10400013"_L1).num(++sequencia, 5);
            r.txt(QString(QLatin1Char(segmento)), 1).brancos(1).num(comando, 2);
            return r;
        };

        Registro p = inicio('P');
        p.num(c.CodigoAgencia, 5).num(c.DigitoAgencia, 1);
        const bool carteira_11 = t.Carteira == QLatin1String("11");
        // Declared outside the branches because wallet 11 in SICOB sends it a second time, in the
        // 25-column field at 196-220, where the other cases send NossoNumero.
        QString uso_empresa;  // positions 63-73
        if (sicob) {
            const QString codigo12 = r104_num(t.Cedente.CodigoCedente, 12);
            p.num(codigo12, 12)
                .num(Modulo11(codigo12, 9), 1)
                .num(Modulo11_Caixa(r104_num(c.CodigoAgencia, 4) + codigo12, 9, false), 1)
                .brancos(9)
                .num(r104_nosso_numero_sicob(t), 11)
                .fixo("112"_L1)
                .num(r104_emissao(t.EmissaoBoleto, true), 2);
            if (carteira_11) {
                const QString nn = QStringLiteral("82") + r104_num(cnab::nosso_numero_remessa(t, 8), 8);
                uso_empresa = nn + Modulo11(nn, 9);
            } else {
                uso_empresa = Formatar(t.SeuNumero, 11);
            }
            p.txt(uso_empresa, 11);
        } else {
            // The title as the bank registers it and the wallet-14 bars carry it: modality "14"
            // and the own number in 15 digits; a wider one is refused, never cut.
            const QString nn15 = digitos_boleto(t, t.NossoNumero, 15, "Nosso número");
            const QString nn = QStringLiteral("9") + r104_num(t.NossoNumero, 9);
            const QString dv = Modulo11(nn, 9);
            p.num(t.Cedente.CodigoCedente, 6)
                .zeros(11)
                .fixo("14"_L1)
                .num(nn15, 15)
                .fixo("112"_L1)
                .num(r104_emissao(t.EmissaoBoleto, false), 2)
                .txt(nn + dv, 11);
        }
        p.brancos(4)
            .num(data_remessa(t.DataVencimento), 8)
            .num(valor_remessa(t, t.ValorDocumento), 15)
            .zeros(5);
        if (sicob)
            p.brancos(1);
        else
            p.fixo("0"_L1);
        p.num(cnab::especie_240(t.EspecieDocumento), 2)
            .fixo(t.AceiteDocumento == adSim ? "A"_L1 : "N"_L1)
            .num(data_remessa(t.DataDocumento), 8);
        // The interest group takes 24 columns either way: code, date and value. Without interest
        // the code is 0 and the value zeros, but the date column still carries the document date.
        if (t.ValorMoraJuros > 0)
            p.fixo("1"_L1)
                .num(data_remessa(t.DataMoraJuros), 8)
                .num(valor_remessa(t, t.ValorMoraJuros), 15);
        else
            p.fixo("0"_L1).num(data_remessa(t.DataDocumento), 8).zeros(15);
        // A discount with no date of its own, stored as 0, is sent with the document date.
        if (t.ValorDesconto > 0)
            p.fixo("1"_L1)
                .num(data_remessa(t.DataDesconto != 0 ? t.DataDesconto : t.DataDocumento), 8)
                .num(valor_remessa(t, t.ValorDesconto), 15);
        else
            p.fixo("0"_L1).num(data_remessa(t.DataDocumento), 8).zeros(15);
        p.num(valor_remessa(t, t.ValorIOF), 15).num(valor_remessa(t, t.ValorAbatimento), 15);
        if (sicob && carteira_11)
            p.txt(uso_empresa, 25);
        else
            p.txt(t.NossoNumero, 25);
        p.fixo("1"_L1).num(dias_protesto[static_cast<std::size_t>(i)], 2);
        // A write-off date after the due date goes out as a number of days: 30 days later gives
        // "1030". On or before the due date the four columns hold "2000".
        if (t.DataBaixa > t.DataVencimento)
            p.fixo("1"_L1).num(DiasEntreDatas(t.DataBaixa, t.DataVencimento), 3);
        else
            p.fixo("2000"_L1);
        p.fixo("09"_L1).zeros(10).brancos(1);
        remessa.append(p.texto());

        const TgbPessoa& sacado = t.Sacado;
        const TgbEndereco& e = sacado.Endereco;
        const QString tipo_sacado = cnab::tipo_inscricao(sacado.TipoInscricao, QStringLiteral("9"));
        remessa.append(inicio('Q')
                           .num(tipo_sacado, 1)
                           .num(sacado.NumeroCPFCGC, 15)
                           .txt(sacado.Nome, 40)
                           .txt(r104_endereco(e), 40)
                           .txt(e.Bairro, 15)
                           .campo(e.CEP, 8, true, QLatin1Char('0'))
                           .txt(e.Cidade, 15)
                           .dir(e.Estado, 2)
                           .num(tipo_sacado, 1)
                           .zeros(15)
                           .brancos(71)
                           .texto());

        Registro r = inicio('R');
        // SIGCB keeps 18-65 for the second and third discounts: numbers, zeros when unused.
        if (sicob)
            r.brancos(48);
        else
            r.zeros(48);
        // The fine counts from the day after the due date: due on the 10th, the field carries the
        // 11th. Without a fine, 23 zeros stand in for the 8 date and 15 value columns.
        if (t.ValorMulta != 0)
            r.fixo("2"_L1)
                .num(data_remessa(data_hora(data_de(t.DataVencimento).addDays(1))), 8)
                .num(valor_remessa(t, t.ValorMulta), 15);
        else
            r.fixo("0"_L1).zeros(23);
        r.brancos(151);
        remessa.append(r.texto());
    }

    Registro tl(240);
    // The count includes the batch header and this trailer, so two titles give 3 * 2 + 2 = 8. The
    // file trailer below also counts the two file records and gives 10.
    tl.fixo("10400015"_L1).brancos(9).num(3 * n + 2, 6);
    if (sicob)
        tl.zeros(69 + 23).brancos(125);
    else
        tl.zeros(69).brancos(148);
    remessa.append(tl.texto());
    remessa.append(Registro(240)
                       .fixo("10499999"_L1)
                       .brancos(9)
                       .fixo("000001"_L1)
                       .num(3 * n + 4, 6)
                       .brancos(211)
                       .texto());
    return true;
}

bool TgbBanco104::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    remessa.clear();
    const int n = cobranca.Titulos.Count();
    if (n == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar remessa"));
    // This layout registers titles only: a write-off or any other command sent through it would
    // register the title again, so it is refused before anything is written.
    for (int i = 0; i < n; ++i) {
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        if (cnab::codigo_banco_titulo(t) != QLatin1String("104"))
            throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                 .arg(QStringLiteral("104"), r104_nome()));
        if (t.TipoOcorrencia != toRemessaRegistrar)
            cnab::recusa_ocorrencia(t);
    }
    remessa.reserve(n + 2);
    // The instructions go as one text, lines ended CR LF: the bank reads two blanks between them.

    const TgbTitulo& primeiro = cobranca.Titulos.Items(0);
    // The header shows the account of the first title only; each detail record reads the account
    // of its own title.
    const TgbContaBancaria& conta = primeiro.Cedente.ContaBancaria;
    remessa.append(Registro(400)
                       .fixo("01REMESSA01"_L1)
                       .txt(QStringLiteral("COBRANCA"), 15)
                       .num(conta.CodigoAgencia, 4)
                       .num(conta.NumeroConta, 11)
                       .txt(conta.DigitoConta, 1)
                       .brancos(4)
                       .txt(primeiro.Cedente.Nome, 30)
                       .num(cnab::codigo_banco_titulo(primeiro), 3)
                       .txt(QStringLiteral("C ECON FEDERAL"), 15)
                       .num(data_remessa(cobranca.DataArquivo, true), 6)
                       .brancos(289)
                       .num(cobranca.NumeroArquivo, 5)
                       .fixo("000001"_L1)
                       .texto());

    for (int i = 0; i < n; ++i) {
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        const TgbContaBancaria& c = t.Cedente.ContaBancaria;
        const TgbPessoa& sacado = t.Sacado;
        const TgbEndereco& e = sacado.Endereco;
        // SeuNumero goes out twice, in 25 and in 10 columns. The header is record 1, so the title
        // at index i is record i + 2: three titles are numbered 2, 3 and 4, and the trailer 5.
        remessa.append(Registro(400)
                           .fixo("1"_L1)
                           .num(cnab::tipo_inscricao_400(t.Cedente.TipoInscricao), 2)
                           .num(t.Cedente.NumeroCPFCGC, 14)
                           .num(c.CodigoAgencia, 4)
                           .num(c.NumeroConta, 11)
                           .txt(c.DigitoConta, 1)
                           .brancos(2)
                           .fixo("00"_L1)
                           .txt(t.SeuNumero, 25)
                           .num(cnab::nosso_numero_remessa(t, 10), 10)
                           .num(t.CalculaDigitoNossoNumero(), 1)
                           .brancos(3)
                           .txt(t.Instrucoes.join(QStringLiteral("\r\n")), 30)
                           .num(t.Carteira, 2)
                           .fixo("01"_L1)
                           .txt(t.SeuNumero, 10)
                           .num(data_remessa(t.DataVencimento, true), 6)
                           .num(valor_remessa(t, t.ValorDocumento), 13)
                           .num(cnab::codigo_banco_titulo(t), 3)
                           .zeros(5)
                           .fixo("09N"_L1)
                           .num(data_remessa(t.DataDocumento, true), 6)
                           .brancos(4)
                           .zeros(58)
                           .num(cnab::tipo_inscricao_400(sacado.TipoInscricao), 2)
                           .num(sacado.NumeroCPFCGC, 14)
                           .txt(sacado.Nome, 40)
                           .txt(r104_endereco(e), 40)
                           .txt(e.Bairro, 12)
                           .campo(e.CEP, 8, true, QLatin1Char('0'))
                           .txt(e.Cidade, 15)
                           .dir(e.Estado, 2)
                           .zeros(16)
                           .brancos(22)
                           .fixo("00001"_L1)
                           .num(i + 2, 6)
                           .texto());
    }
    remessa.append(Registro(400).fixo("9"_L1).brancos(393).num(n + 2, 6).texto());
    return true;
}

}  // namespace zx
