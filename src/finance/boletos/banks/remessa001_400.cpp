/*
 * Writes CNAB 400 remittances, 400 characters a line: a header from the first title, one detail
 * per title, then a trailer. The profile chooses between a plain layout, written directly, and the
 * agreement layout, handed to a second method once the collection is known to hold a title. That
 * second method works in two passes: it first resolves the agreement, own number and command of
 * each title into parallel vectors, then formats the lines from them. The length of the agreement,
 * seven digits or fewer, decides the record type and several field widths. Both layouts share the
 * command and document kind tables.
 */
#include "finance/boletos/banks/gbCob001.h"
#include "finance/boletos/banks/registro_cnab.h"

#include <vector>

namespace zx {

using namespace Qt::Literals::StringLiterals;
using cnab::data_remessa;
using cnab::Registro;
using cnab::valor_remessa;

namespace {

// A command outside the bank's table is refused: sending another title's code would register,
// write off or change the wrong thing.
QString r400_comando(const TgbTitulo& titulo) {
    // The codes are not consecutive: "07" is followed by "09", so a code cannot be worked out from
    // the order of the cases.
    switch (titulo.TipoOcorrencia) {
        case toRemessaRegistrar:
            return QStringLiteral("01");
        case toRemessaBaixar:
            return QStringLiteral("02");
        case toRemessaDebitarEmConta:
            return QStringLiteral("03");
        case toRemessaConcederAbatimento:
            return QStringLiteral("04");
        case toRemessaCancelarAbatimento:
            return QStringLiteral("05");
        case toRemessaAlterarVencimento:
            return QStringLiteral("06");
        case toRemessaAlterarNumeroControle:
            return QStringLiteral("07");
        case toRemessaProtestar:
            return QStringLiteral("09");
        case toRemessaCancelarInstrucaoProtesto:
            return QStringLiteral("10");
        case toRemessaDispensarJuros:
            return QStringLiteral("11");
        case toRemessaAlterarNomeEnderecoSacado:
            return QStringLiteral("12");
        default:
            // Declared [[noreturn]], so this branch needs no return value; it must go on throwing
            // if it is ever replaced.
            cnab::recusa_ocorrencia(titulo);
    }
}

QString r400_especie(TEspecieDocumento especie) {
    switch (especie) {
        case edDuplicataMercantil:
            return QStringLiteral("01");
        case edNotaPromissoria:
            return QStringLiteral("02");
        case edNotaSeguro:
            return QStringLiteral("03");
        case edRecibo:
            return QStringLiteral("05");
        case edLetraCambio:
            return QStringLiteral("08");
        case edWarrant:
            return QStringLiteral("09");
        case edCheque:
            return QStringLiteral("10");
        case edDuplicataServico:
            return QStringLiteral("12");
        case edNotaDebito:
            return QStringLiteral("13");
        case edApoliceSeguro:
            return QStringLiteral("15");
        case edDividaAtivaUniao:
            return QStringLiteral("25");
        case edDividaAtivaEstado:
            return QStringLiteral("26");
        case edDividaAtivaMunicipio:
            return QStringLiteral("27");
        // Unlike a command, a kind outside the table does not stop the file: it goes out as "99".
        default:
            return QStringLiteral("99");
    }
}

// The agreement of a Banco do Brasil title, from the code the batch builds (the agreement in
// its first nine digits, then product, carteira and variation) or from the agreement alone.
struct Convenio400 {
    // One to seven digits once r400_convenio has accepted it; exactly seven selects the long form
    // of the records.
    QString numero;    // without leading zeros
    QString variacao;  // three digits
};

// Splits the payee code by position. "001234567001417019" gives agreement 1234567 and variation
// "019" (characters 16 to 18); "1234567" alone gives the same agreement and the default variation.
// A code without a usable agreement throws, quoting the code and the title's own number.
Convenio400 r400_convenio(const TgbTitulo& titulo) {
    const QString codigo = titulo.Cedente.CodigoCedente.trimmed();
    const QString parte = codigo.left(9);
    bool ok = !parte.isEmpty();
    // A single character that is not a digit among the first nine refuses the code, so "12345-6"
    // is not read as 12345. An empty code is refused as well.
    for (QChar c : parte)
        ok = ok && c.isDigit();
    Convenio400 c;
    if (ok) {
        // The round trip through a number drops the leading zeros, so that the size counts
        // significant digits: "000123456" becomes "123456", a short agreement. Nine digits fit a
        // 64-bit integer.
        c.numero = QString::number(parte.toLongLong());
        // Nine zeros reduce to "0" and are refused, as is a number of eight or nine significant
        // digits, which neither record form has room for.
        ok = c.numero != QLatin1String("0") && c.numero.size() <= 7;
    }
    if (!ok)
        throw ErroBoleto(QStringLiteral("O Convênio do Banco do Brasil não foi informado no Código do Cedente "
                                        "(informado: \"%1\"); o arquivo CNAB 400 leva o Convênio em cada "
                                        "título - Nosso número: %2")
                             .arg(codigo, titulo.NossoNumero.trimmed()));
    // On a code shorter than 16 characters mid returns an empty text rather than failing, which
    // leads to the default. A shorter variation is filled on the left: "27" becomes "027".
    const QString variacao = codigo.mid(15, 3).trimmed();
    c.variacao = variacao.isEmpty() ? QStringLiteral("019") : Formatar(variacao, 3, false, QLatin1Char('0'));
    return c;
}

}  // namespace

// Returns false with `remessa` emptied when there are no titles; a title of another bank or with a
// command outside the table throws.
bool TgbBanco001::EscreveCnab400(TgbCobranca& cobranca, QStringList& remessa,
                                 const Perfil400& perfil) {
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        return false;

    const TgbTitulo& primeiro = cobranca.Titulos.Items(0);
    const TgbCedente& cedente = primeiro.Cedente;
    // The second method relies on the two steps above: the list is already cleared and the
    // collection has at least one title.
    if (perfil.leiaute_convenio)
        return EscreveCnab400Convenio(cobranca, remessa, perfil);
    // Account data, payee and processing date come from the first title alone; the details further
    // down use each title's own payee.
    remessa.append(Registro(400)
                       .fixo("01REMESSA01COBRANCA"_L1)
                       .brancos(7)
                       .dir(cedente.ContaBancaria.CodigoAgencia, 4)
                       .dir(cedente.ContaBancaria.DigitoAgencia, 1)
                       .txt(cedente.CodigoCedente, 15)
                       .txt(cedente.Nome, 30)
                       .num(cnab::codigo_banco_titulo(primeiro), 3)
                       .fixo("BANCO DO BRASIL"_L1)
                       .num(data_remessa(primeiro.DataProcessamento, true), 6)
                       .num(cobranca.NumeroArquivo, 7)
                       .brancos(287)
                       .fixo("000001"_L1)
                       .texto());

    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo& titulo = cobranca.Titulos.Items(i);
        const QString banco = cnab::codigo_banco_titulo(titulo);
        // One foreign title ends the whole file; it is not skipped, since the line numbers and the
        // trailer count on a detail for each title.
        if (banco != perfil.codigo_titulo)
            throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                 .arg(perfil.codigo_recusa, perfil.nome_recusa));
        const TgbCedente& c = titulo.Cedente;
        const TgbPessoa& sacado = titulo.Sacado;
        const TgbEndereco& e = sacado.Endereco;
        remessa.append(
            Registro(400)
                .fixo("1"_L1)
                .num(cnab::tipo_inscricao(c.TipoInscricao, QStringLiteral("3")), 2)
                .num(c.NumeroCPFCGC, 14)
                .num(c.ContaBancaria.CodigoAgencia, 4)
                .num(c.ContaBancaria.DigitoAgencia, 1)
                .txt(c.CodigoCedente, 15)
                .txt(c.DigitoCodigoCedente, 25)
                .campo(cnab::nosso_numero_remessa(titulo, 16, true), 16, true, QLatin1Char('0'))
                .brancos(4)
                .fixo("AI 0190000000000000"_L1)
                .brancos(5)
                .txt(titulo.Carteira, 2)
                .num(r400_comando(titulo), 2)
                .txt(titulo.NumeroDocumento, 10)
                .num(data_remessa(titulo.DataVencimento, true), 6)
                .num(valor_remessa(titulo, titulo.ValorDocumento), 13)
                .num(banco, 3)
                .zeros(5)
                .num(r400_especie(titulo.EspecieDocumento), 2)
                .fixo(titulo.AceiteDocumento == adSim ? "A"_L1 : "N"_L1)
                .num(data_remessa(titulo.DataDocumento, true), 6)
                .zeros(4)
                .num(valor_remessa(titulo, titulo.ValorMoraJuros), 13)
                .num(data_remessa(titulo.DataDesconto, true), 6)
                .num(valor_remessa(titulo, titulo.ValorDesconto), 13)
                .num(valor_remessa(titulo, titulo.ValorIOF), 13)
                .num(valor_remessa(titulo, titulo.ValorAbatimento), 13)
                .num(cnab::tipo_inscricao(sacado.TipoInscricao, QStringLiteral("3")), 2)
                .num(sacado.NumeroCPFCGC, 14)
                .txt(sacado.Nome, 37)
                .brancos(3)
                .txt(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 37)
                .brancos(15)
                .campo(e.CEP, 8, true, QLatin1Char('0'))
                .txt(e.Cidade, 15)
                .dir(e.Estado, 2)
                .brancos(43)
                .num(i + 2, 6)
                .texto());
    }

    // The trailer's number is also the number of lines in the file: three titles take 2, 3 and 4,
    // and the trailer is 5.
    remessa.append(
        Registro(400).fixo("9"_L1).brancos(393).num(cobranca.Titulos.Count() + 2, 6).texto());
    return true;
}

// Banco do Brasil's own records (its CBR641 and CBR643 layouts).
bool TgbBanco001::EscreveCnab400Convenio(TgbCobranca& cobranca, QStringList& remessa,
                                         const Perfil400& perfil) {
    // Must be at least 1: the first title and the first agreement are read below without a check.
    const int n = cobranca.Titulos.Count();
    // Every title is checked before a line is written: a refusal leaves no lines behind.
    std::vector<Convenio400> convenios;
    // Filled in step with `convenios`, one entry per title, so the same index reaches all three in
    // the second pass.
    std::vector<QString> nossos, comandos;
    for (int i = 0; i < n; ++i) {
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        if (cnab::codigo_banco_titulo(t) != perfil.codigo_titulo)
            throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                 .arg(perfil.codigo_recusa, perfil.nome_recusa));
        convenios.push_back(r400_convenio(t));
        // This is the title's own agreement, not that of the file's first title: seven digits call
        // for an own number of 17 places, a shorter one for 11.
        const bool sete = convenios.back().numero.size() == 7;
        nossos.push_back(digitos_boleto(t, t.NossoNumero, sete ? 17 : 11, "Nosso número"));
        comandos.push_back(r400_comando(t));
    }

    const TgbTitulo& primeiro = cobranca.Titulos.Items(0);
    const TgbCedente& cedente = primeiro.Cedente;
    const TgbContaBancaria& conta = cedente.ContaBancaria;
    // A reference into the vector, valid because nothing is added to it after the first pass.
    const Convenio400& lider = convenios.front();
    const bool sete = lider.numero.size() == 7;
    Registro h(400);
    h.fixo("01REMESSA01"_L1)
        .txt(QStringLiteral("COBRANCA"), 15)
        .num(conta.CodigoAgencia, 4)
        .txt(conta.DigitoAgencia, 1)
        .num(conta.NumeroConta, 8)
        .txt(conta.DigitoConta, 1);
    // Seven digits do not fit these six places, so a long agreement leaves zeros here and goes
    // into the seven-place field further on. For 123456 it is the reverse: the number here, zeros
    // there.
    if (sete)
        h.zeros(6);
    else
        h.num(lider.numero, 6);
    h.txt(cedente.Nome, 30)
        .num(cnab::codigo_banco_titulo(primeiro), 3)
        .txt(QStringLiteral("BANCODOBRASIL"), 15)
        .num(data_remessa(primeiro.DataProcessamento, true), 6)
        .num(cobranca.NumeroArquivo, 7)
        .brancos(22);
    h.num(sete ? lider.numero : QString(), 7);  // the leading agreement, of seven digits only
    // The 258 blanks bring the record to 394 places, ahead of the six of the line number.
    remessa.append(h.brancos(258).fixo("000001"_L1).texto());

    for (int i = 0; i < n; ++i) {
        const TgbTitulo& t = cobranca.Titulos.Items(i);
        const TgbContaBancaria& c = t.Cedente.ContaBancaria;
        // Results of the first pass, looked up by the title's position; both loops must walk the
        // titles in the same order.
        const Convenio400& convenio = convenios[static_cast<std::size_t>(i)];
        const QString& nn = nossos[static_cast<std::size_t>(i)];
        const TgbPessoa& sacado = t.Sacado;
        const TgbEndereco& e = sacado.Endereco;
        // An agreement of seven digits has its own detail record (type 7).
        const bool longo = convenio.numero.size() == 7;
        // The form is chosen title by title, so one file may hold details of type 7 and type 1,
        // whatever form its header took.
        Registro r(400);
        r.fixo(longo ? "7"_L1 : "1"_L1)
            .num(cnab::tipo_inscricao(t.Cedente.TipoInscricao, QStringLiteral("3")), 2)
            .num(t.Cedente.NumeroCPFCGC, 14)
            .num(c.CodigoAgencia, 4)
            .txt(c.DigitoAgencia, 1)
            .num(c.NumeroConta, 8)
            .txt(c.DigitoConta, 1)
            .num(convenio.numero, longo ? 7 : 6)
            .txt(t.SeuNumero, 25);
        // The two forms differ in width here and meet again after the zeros below. The long one
        // has reached place 91 and adds 3 + 7 + 5; the short one has reached 85 and adds 3 + 13 +
        // 5. Both end at 106, so the fields from the carteira on sit in the same places. A width
        // changed in one branch has to be made up within it.
        if (longo) {
            r.num(nn, 17).zeros(4).brancos(3).brancos(1).fixo("AI "_L1);
        } else {
            QString digito;
            // Fills `digito` from the title itself, not from the fitted number in `nn`. Only the
            // short form has a column for it; the long one carries the 17 digits alone.
            CalcularDigitoNossoNumero(t, digito);
            r.num(nn, 11).txt(digito, 1).zeros(4).brancos(3).brancos(1).fixo("AI "_L1);
        }
        // Then the caution account, responsibility code and borderô, all unused: zeros.
        r.num(convenio.variacao, 3).zeros(longo ? 7 : 13).brancos(5)
            .num(t.Carteira, 2)
            .num(comandos[static_cast<std::size_t>(i)], 2)
            .txt(t.NumeroDocumento, 10)
            .num(data_remessa(t.DataVencimento, true), 6)
            .num(valor_remessa(t, t.ValorDocumento), 13)
            .num(cnab::codigo_banco_titulo(t), 3)
            .zeros(4)
            .brancos(1)
            .num(r400_especie(t.EspecieDocumento), 2)
            .fixo(t.AceiteDocumento == adSim ? "A"_L1 : "N"_L1)
            .num(data_remessa(t.DataDocumento, true), 6)
            .zeros(4)
            .num(valor_remessa(t, t.ValorMoraJuros), 13)
            .num(data_remessa(t.DataDesconto, true), 6)
            .num(valor_remessa(t, t.ValorDesconto), 13)
            .num(valor_remessa(t, t.ValorIOF), 13)
            .num(valor_remessa(t, t.ValorAbatimento), 13)
            .num(cnab::tipo_inscricao(sacado.TipoInscricao, QStringLiteral("3")), 2)
            .num(sacado.NumeroCPFCGC, 14)
            .txt(sacado.Nome, 37)
            .brancos(3)
            .txt(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 40)
            .txt(e.Bairro, 12)
            .campo(e.CEP, 8, true, QLatin1Char('0'))
            .txt(e.Cidade, 15)
            .dir(e.Estado, 2)
            .brancos(43)
            .num(i + 2, 6);
        // The texto call belongs after the last field, as it hands out the finished record at its
        // full 400 places.
        remessa.append(r.texto());
    }
    // Header and trailer add two to the number of titles, so a file of one title ends with
    // "000003".
    remessa.append(Registro(400).fixo("9"_L1).brancos(393).num(n + 2, 6).texto());
    return true;
}

}  // namespace zx
