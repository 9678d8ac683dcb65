/*
 * Turns a collection of titles into the lines of a CNAB 240 file, 240 characters each, in the
 * order the layout nests them: file header, batch header, the segments of each title, batch
 * trailer, file trailer. One routine serves several layouts: the profile picks codes, versions and
 * field variants, while the payee in both headers comes from the first title. Fields are chained
 * into a record, so their order in the code is their position in the line. The trailers count the
 * lines already in `remessa`, so the appends cannot be reordered.
 */
#include "finance/boletos/banks/gbCob001.h"
#include "finance/boletos/banks/registro_cnab.h"

#include <QDate>
#include <QDateTime>

namespace zx {

using namespace Qt::Literals::StringLiterals;
using cnab::data_remessa;
using cnab::Registro;
using cnab::valor_remessa;

namespace {

// The payee and its account as both headers carry them; the registration number differs in width.
QString r240_cedente(const TgbCedente& cedente, int largura_inscricao) {
    const TgbContaBancaria& conta = cedente.ContaBancaria;
    // The other fields take 71 places, so the block has 85 in the file header (14 for the
    // registration number) and 86 in the batch header (15). This sum must follow any change to the
    // fields below, and the 240 of each header counts on it.
    Registro r(1 + largura_inscricao + 20 + 5 + 1 + 12 + 1 + 1 + 30);
    return r.num(cnab::tipo_inscricao(cedente.TipoInscricao, QStringLiteral("3")), 1)
        .num(cedente.NumeroCPFCGC, largura_inscricao)
        .txt(cedente.CodigoCedente, 20)
        .num(conta.CodigoAgencia, 5)
        .num(conta.DigitoAgencia, 1)
        .num(conta.NumeroConta, 12)
        .num(conta.DigitoConta, 1)
        .brancos(1)
        .txt(cedente.Nome, 30)
        .texto();
}

}  // namespace

// False means there was nothing to send, and `remessa` is then empty; a title that cannot be sent
// is reported by an exception instead.
bool TgbBanco001::EscreveCnab240(TgbCobranca& cobranca, QStringList& remessa,
                                 const Perfil240& perfil) {
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        return false;

    // Titles are matched against `codigo_titulo`, records are written with `codigo_arquivo` and
    // the message quotes `codigo_recusa`, so a profile may give the three different values.
    const auto confere_banco = [&perfil](const TgbTitulo& titulo) {
        if (cnab::codigo_banco_titulo(titulo) != perfil.codigo_titulo)
            throw ErroBoleto(
                QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                    .arg(titulo.NossoNumero, perfil.codigo_recusa, perfil.nome_recusa));
    };

    const TgbTitulo& primeiro = cobranca.Titulos.Items(0);
    // Checked ahead of the loop because both headers take their payee from this title and are
    // written before the loop reaches it.
    confere_banco(primeiro);
    const TgbCedente& cedente = primeiro.Cedente;
    // The view owns no bytes, so the array must be a named local that outlives the last use of
    // `codigo`, in the file trailer. The code goes in through fixo, unpadded: it needs exactly
    // three characters for a record to reach 240.
    const QByteArray banco_latin1 = perfil.codigo_arquivo.toLatin1();
    const QLatin1StringView codigo(banco_latin1);
    const QDateTime momento = momento_de(cobranca.DataArquivo);

    // The time is on a 24-hour clock; an invalid moment gives an empty text, which becomes six
    // zeros. A profile without a header name sends the layout name of the first title.
    remessa.append(
        Registro(240)
            .fixo(codigo)
            .fixo("00000"_L1)
            .brancos(9)
            .campos(r240_cedente(cedente, 14))
            .txt(perfil.nome_cabecalho.isEmpty() ? primeiro.TipoLayout : perfil.nome_cabecalho, 30)
            .brancos(10)
            .fixo("1"_L1)
            .num(data_remessa(cobranca.DataArquivo), 8)
            .num(momento.isValid() ? momento.toString(QStringLiteral("hhmmss")) : QString(), 6)
            .num(cobranca.NumeroArquivo, 6)
            .num(perfil.versao_arquivo, 3)
            .zeros(5)
            .brancos(69)
            .texto());

    remessa.append(Registro(240)
                       .fixo(codigo)
                       .fixo("00011R01"_L1)
                       .brancos(2)
                       .num(perfil.versao_lote, 3)
                       .brancos(1)
                       .campos(r240_cedente(cedente, 15))
                       .brancos(80)
                       .num(cobranca.NumeroArquivo, 8)
                       .num(data_remessa(cobranca.DataArquivo), 8)
                       .zeros(8)
                       .brancos(33)
                       .texto());

    // Read once from the first title and applied to the whole file; it matters only to the
    // jrCecred interest case.
    const bool cecred = primeiro.TipoLayout == QLatin1String("CECRED");
    int sequencia = 0;  // the records of the batch, one by one
    std::int64_t soma_valores = 0;
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo& titulo = cobranca.Titulos.Items(i);
        confere_banco(titulo);
        const TgbContaBancaria& c = titulo.Cedente.ContaBancaria;
        // Resolved before the title's first segment, since each of its segments repeats it; a
        // command without a code is refused here.
        const QString comando = cnab::movimento_240(titulo);
        const int dias_protesto = dias_protesto_remessa(titulo);
        // Added once per title, not per segment, and in whole cents: 100.50 and 20.25 give 10050 +
        // 2025 = 12075.
        soma_valores += centavos(titulo.ValorDocumento);

        // Writes the first 17 places of a segment. Each call moves the shared counter, so call it
        // only for a segment that will be appended, and in line order: a title with P, Q and R
        // followed by one with P and Q takes 1 to 3, then 4 and 5.
        const auto inicio_detalhe = [&](char segmento) {
            Registro r(240);
            r.fixo(codigo).fixo("00013"_L1).num(++sequencia, 5);
            r.txt(QString(QLatin1Char(segmento)), 1).brancos(1).num(comando, 2);
            return r;
        };

        // Segment P
        Registro p = inicio_detalhe('P');
        p.num(c.CodigoAgencia, 5)
            .num(c.DigitoAgencia, 1)
            .num(c.NumeroConta, 12)
            .num(c.DigitoConta, 1)
            .brancos(1);
        const bool carteira_11 = titulo.Carteira == QLatin1String("11");
        // Each branch fills 20 places. Under nnBancoDoBrasil carteira 11 sends zeros, a number of
        // 17 characters goes without a check digit and one of another length gets it; nnComDigito
        // appends the digit whatever the length.
        switch (perfil.nosso_numero) {
            case Perfil240::nnBancoDoBrasil:
                if (carteira_11)
                    p.zeros(20);
                else if (titulo.NossoNumero.size() == 17)
                    p.txt(titulo.NossoNumero, 20);
                else
                    p.txt(titulo.NossoNumero + titulo.CalculaDigitoNossoNumero(), 20);
                break;
            case Perfil240::nnTexto:
                p.txt(titulo.NossoNumero, 20);
                break;
            case Perfil240::nnComDigito:
                p.txt(titulo.NossoNumero + titulo.CalculaDigitoNossoNumero(), 20);
                break;
        }
        if (perfil.carteira_codigo)
            p.dir(titulo.CarteiraCodigo, 1);
        else
            p.fixo("1"_L1);
        p.fixo("11"_L1);
        p.num(perfil.emissao_carteira_11 && carteira_11 ? QStringLiteral("11")
                                                        : cnab::emissao_240(titulo.EmissaoBoleto),
              2);
        p.txt(titulo.NumeroDocumento, 15)
            .num(data_remessa(titulo.DataVencimento), 8)
            .num(valor_remessa(titulo, titulo.ValorDocumento), 15);
        // Six places in each case, five for the agency and one for its digit. The last two cases
        // differ when the digit is empty: one sends "0", the other a blank.
        switch (perfil.agencia) {
            case Perfil240::agBancoDoBrasil:
                if (carteira_11 || titulo.Carteira == QLatin1String("17"))
                    p.zeros(5);
                else
                    p.num(c.CodigoAgencia, 5);
                p.brancos(1);
                break;
            case Perfil240::agComDigitoZero:
                p.num(c.CodigoAgencia, 5).num(c.DigitoAgencia, 1);
                break;
            case Perfil240::agComDigitoBranco:
                p.num(c.CodigoAgencia, 5).txt(c.DigitoAgencia, 1);
                break;
        }
        p.num(cnab::especie_240(titulo.EspecieDocumento), 2)
            .fixo(titulo.AceiteDocumento == adSim ? "A"_L1 : "N"_L1)
            .num(data_remessa(titulo.DataDocumento), 8);

        const bool com_juros = titulo.ValorMoraJuros > 0;
        // Each case writes nine places, a code and a date. jrBancoDoBrasil leaves the date as
        // zeros even when interest is charged.
        switch (perfil.juros) {
            case Perfil240::jrBancoDoBrasil:
                p.fixo(com_juros ? "1"_L1 : "0"_L1).zeros(8);
                break;
            case Perfil240::jrComData:
                p.fixo(com_juros ? "1"_L1 : "0"_L1);
                if (com_juros)
                    p.num(data_remessa(titulo.DataMoraJuros), 8);
                else
                    p.zeros(8);
                break;
            case Perfil240::jrCecred:
                // Interest without a date sends "3" and zeros, yet its amount still follows below.
                // Without interest the code is "3" in a CECRED file and "0" in another.
                if (com_juros && titulo.DataMoraJuros != 0)
                    p.fixo("1"_L1).num(data_remessa(titulo.DataMoraJuros), 8);
                else
                    p.fixo(com_juros || cecred ? "3"_L1 : "0"_L1).zeros(8);
                break;
        }
        if (com_juros)
            p.num(valor_remessa(titulo, titulo.ValorMoraJuros), 15);
        else
            p.zeros(15);

        // Without a discount, 23 zeros stand in for the date (8) and the amount (15), so the
        // fields after it keep their places.
        if (titulo.ValorDesconto > 0)
            p.fixo("1"_L1)
                .num(data_remessa(titulo.DataDesconto), 8)
                .num(valor_remessa(titulo, titulo.ValorDesconto), 15);
        else
            p.fixo("0"_L1).zeros(23);
        p.num(valor_remessa(titulo, titulo.ValorIOF), 15)
            .num(valor_remessa(titulo, titulo.ValorAbatimento), 15);
        if (perfil.nosso_numero_complementar)
            p.txt(titulo.NossoNumero, 25);
        else
            p.brancos(25);

        // One code and two digits: five days give "205", or "105" under `protesto_sempre_1`; six
        // days give "106".
        if (dias_protesto > 0)
            p.fixo(perfil.protesto_sempre_1 || dias_protesto >= 6 ? "1"_L1 : "2"_L1)
                .num(dias_protesto, 2);
        else
            p.fixo("300"_L1);

        // Code "1" and the days go out only when the write-off date is later than the due date: 15
        // days give "1015", or "1 15" with blanks.
        if (titulo.DataBaixa > titulo.DataVencimento) {
            const int dias = DiasEntreDatas(titulo.DataBaixa, titulo.DataVencimento);
            p.fixo("1"_L1);
            if (perfil.baixa_dias_brancos)
                p.dir(QString::number(dias), 3);
            else
                p.num(dias, 3);
        } else {
            p.fixo("2"_L1);
            if (perfil.baixa_dias_zeros)
                p.zeros(3);
            else
                p.brancos(3);
        }
        p.fixo("09"_L1).zeros(10).brancos(1);
        remessa.append(p.texto());

        // Segment Q
        const TgbPessoa& sacado = titulo.Sacado;
        const TgbEndereco& e = sacado.Endereco;
        remessa.append(
            inicio_detalhe('Q')
                .num(cnab::tipo_inscricao(sacado.TipoInscricao, QStringLiteral("9")), 1)
                .num(sacado.NumeroCPFCGC, 15)
                .txt(sacado.Nome, 40)
                .txt(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 40)
                .txt(e.Bairro, 15)
                .campo(e.CEP, 8, true, QLatin1Char('0'))
                .txt(e.Cidade, 15)
                .dir(e.Estado, 2)
                .zeros(16)
                .brancos(40)
                .zeros(3)
                .brancos(28)
                .texto());

        // Segment R: the fine
        const bool com_multa = titulo.ValorMulta != 0;
        // The fine's date is the day after the due date. srSempre writes the segment even without
        // a fine, with 24 zeros for code, date and amount; srComMulta then skips it, and the
        // counter does not move.
        if (perfil.segmento_r == Perfil240::srSempre ||
            (perfil.segmento_r == Perfil240::srComMulta && titulo.ValorMulta > 0)) {
            Registro r = inicio_detalhe('R');
            r.zeros(48);
            if (com_multa)
                r.fixo("1"_L1)
                    .num(data_remessa(data_hora(data_de(titulo.DataVencimento).addDays(1))), 8)
                    .num(valor_remessa(titulo, titulo.ValorMulta), 15);
            else
                r.zeros(24);
            r.brancos(90).zeros(28).brancos(33);
            remessa.append(r.texto());
        }
    }

    // Lines so far: file header, batch header and details, which is the batch with its trailer.
    const auto linhas = static_cast<std::int64_t>(remessa.size());
    // The count must be taken before this append. For one title with P and Q `remessa` holds 4
    // lines, and the batch also has 4: the file header counted there makes up for this trailer.
    Registro lote(240);
    lote.fixo(codigo).fixo("00015"_L1).brancos(9).num(linhas, 6);
    if (perfil.lote_quantidade_repetida)
        lote.num(linhas, 6);
    else
        lote.zeros(6);
    if (perfil.lote_soma_valores)
        lote.num(soma_valores, 17);
    else
        lote.zeros(17);
    lote.zeros(69).brancos(125);
    remessa.append(lote.texto());

    Registro arquivo(240);
    // The batch trailer is in the list by now, and the one added is this record itself: the same
    // single title gives 6.
    arquivo.fixo(codigo).fixo("99999"_L1).brancos(9).fixo("000001"_L1).num(remessa.size() + 1, 6);
    if (perfil.arquivo_zeros)
        arquivo.zeros(6);
    else
        arquivo.brancos(6);
    arquivo.brancos(205);
    remessa.append(arquivo.texto());
    return true;
}

}  // namespace zx
