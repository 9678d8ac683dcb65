/*
 * Turns the boletos of bank 479 into printed boxes, barcode digits and a 400-column remittance,
 * and reads the bank's 400-column return back into titles. The tables at the top translate between
 * the program's kinds and the bank's codes. GerarRemessa hands the header and detail builders to
 * the shared cnab writer; LerRetorno hands the shared reader two lambdas that pick fields by
 * position. Nothing is kept here between calls: results go into the title, the collection or the
 * caller's output arguments.
 */
#include "finance/boletos/banks/gbCob479.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"

namespace zx {

namespace {

const QString b479_codigo = QStringLiteral("479");
// The remittance header writes its own spelling, BANKBOSTON, so a change here does not reach that
// field.
const QString b479_nome = QStringLiteral("Bank Boston");

// Fills with zeros on the left: 12345 at width 15 becomes 000000000012345.
QString b479_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

struct B479Comando {
    TTipoOcorrencia tipo;
    // Kept as text because the record needs both characters; a number would lose the zero of "01".
    const char* codigo;
};
constexpr B479Comando b479_comandos[] = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarNumeroControle, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaDispensarJuros, "14"},
    {toRemessaCancelarInstrucaoProtesto, "18"},
    {toRemessaConcederDesconto, "71"},
    {toRemessaCancelarDesconto, "72"},
    {toRemessaAlterarVencimento, "74"},
};

// Runs while a detail line is being built, so a title whose command has no row raises an error
// instead of producing a line.
QString b479_comando(const TgbTitulo& t) {
    for (const B479Comando& c : b479_comandos)
        if (c.tipo == t.TipoOcorrencia)
            return QLatin1String(c.codigo);
    throw ErroBoleto(QStringLiteral("Ocorrência não disponível para %1").arg(b479_nome));
}

struct B479Especie {
    TEspecieDocumento especie;
    const char* letras;
};
// School fee and receipt share "RE", so the letters do not lead back to a single kind.
constexpr B479Especie b479_especies[] = {
    {edDuplicataMercantil, "DM"}, {edDuplicataServico, "DS"},
    {edMensalidadeEscolar, "RE"}, {edRecibo, "RE"},
    {edNotaDebito, "ND"},         {edNotaSeguro, "NS"},
};

QString b479_especie(TEspecieDocumento especie) {
    for (const B479Especie& e : b479_especies)
        if (e.especie == especie)
            return QLatin1String(e.letras);
    // Unlike a command, a document kind without a row is no error and goes out as "OT".
    return QStringLiteral("OT");
}

// Several codes lead to one kind: 9 and 90 are both a write-off, while 10, 14 and 16, among
// others, are all a refused command. The kind alone cannot tell which refusal came; the code is
// needed for that.
constexpr cnab::Ocorrencia b479_ocorrencias[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixado},
    {10, toRetornoComandoRecusado},
    {11, toRetornoTituloEmSer},
    {13, toRetornoVencimentoAlterado},
    {14, toRetornoComandoRecusado},
    {15, toRetornoProtestado},
    {16, toRetornoComandoRecusado},
    {17, toRetornoAbatimentoConcedido},
    {18, toRetornoComandoRecusado},
    {19, toRetornoProtestoSustado},
    {20, toRetornoComandoRecusado},
    {21, toRetornoComandoRecusado},
    {22, toRetornoAbatimentoCancelado},
    {23, toRetornoComandoRecusado},
    {24, toRetornoLiquidadoEmCartorio},
    {25, toRetornoDadosAlterados},
    {26, toRetornoComandoRecusado},
    {28, toRetornoComandoRecusado},
    {29, toRetornoLiquidadoParcialmente},
    {30, toRetornoComandoRecusado},
    {31, toRetornoJurosDispensados},
    {32, toRetornoComandoRecusado},
    {33, toRetornoEncaminhadoACartorio},
    {36, toRetornoDespesasProtesto},
    {90, toRetornoBaixado},
    {91, toRetornoBaixaSolicitada},
    {92, toRetornoBaixaPorProtesto},
};

// The cedente's code and name come from the first title only, so the header speaks for one cedente
// even if later titles carry another. Each detail line takes the registration number from its own
// title.
QString b479_cabecalho(const TgbCobranca& cob, const TgbTitulo& primeiro) {
    // Fields are appended without positions, so the widths are the layout: 11 + 15 + 3 columns put
    // the cedente code at 30-37. A changed width shifts every field after it.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("01REMESSA01"))
        .txt(QStringLiteral("COBRANCA"), 15)
        .fixo(QLatin1StringView("001"))
        .num(primeiro.Cedente.CodigoCedente, 8)
        .brancos(9)
        .txt(primeiro.Cedente.Nome, 30)
        .fixo(QLatin1StringView("479"))
        .txt(QStringLiteral("BANKBOSTON"), 15)
        .campos(cnab::data_remessa(cob.DataArquivo, true))
        .fixo(QLatin1StringView("01600BPI"))
        .brancos(91)
        .zeros(8)
        .brancos(187)
        .fixo(QLatin1StringView("000001"))
        .texto();
}

QString b479_detalhe(const TgbTitulo& t, int sequencia) {
    const TgbEndereco& end = t.Sacado.Endereco;
    // Separators stay when a part is empty: street "Rua A", number "10", no complement and
    // district "Centro" leave two blanks before the dash. The whole text shares one 37-column
    // field with the district last.
    const QString endereco = end.Rua + QLatin1Char(' ') + end.Numero + QLatin1Char(' ') +
                             end.Complemento + QStringLiteral(" - ") + end.Bairro;
    // The first 1 + 2 + 14 + 20 columns put SeuNumero at 38-62 and the own number at 63-71, the
    // same places LerRetorno reads them from. SeuNumero goes out again 10 wide, and the discount
    // twice, 9 and 13 wide, so a change to either value touches two fields.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("1"))
        .campos(cnab::tipo_inscricao_400(t.Cedente.TipoInscricao))
        .num(t.Cedente.NumeroCPFCGC, 14)
        .brancos(20)
        .txt(t.SeuNumero, 25)
        .num(cnab::nosso_numero_remessa(t, 9), 9)
        .campos(cnab::valor_remessa(t, t.ValorDesconto, 9))
        .brancos(1)
        .txt(QStringLiteral("R$"), 4)
        .brancos(20)
        .fixo(QLatin1StringView("3"))
        .campos(b479_comando(t))
        .txt(t.SeuNumero, 10)
        .campos(cnab::data_exigida_remessa(t, t.DataVencimento,
                                           QStringLiteral("Data de vencimento"), true))
        .campos(cnab::valor_remessa(t, t.ValorDocumento, 13))
        .num(t.Cedente.ContaBancaria.Banco.Codigo(), 3)
        .zeros(5)
        .campos(b479_especie(t.EspecieDocumento))
        .fixo(QLatin1StringView("N"))
        .campos(
            cnab::data_exigida_remessa(t, t.DataDocumento, QStringLiteral("Data de emissão"), true))
        .fixo(QLatin1StringView("00"))
        .brancos(2)
        // No discount date is "000000", never the day zero of the calendar.
        .campos(cnab::data_remessa(t.DataDesconto, true))
        .campos(cnab::valor_remessa(t, t.ValorDesconto, 13))
        .campos(cnab::valor_remessa(t, t.ValorIOF, 13))
        .campos(cnab::valor_remessa(t, t.ValorAbatimento, 13))
        .campos(cnab::tipo_inscricao_400(t.Sacado.TipoInscricao))
        .num(t.Sacado.NumeroCPFCGC, 14)
        .txt(t.Sacado.Nome, 40)
        .txt(endereco, 37)
        .brancos(12)
        .campo(end.CEP, 8, true, QLatin1Char('0'))
        .txt(end.Cidade, 15)
        .dir(end.Estado, 2)
        .brancos(40 + 3)
        .fixo(QLatin1StringView("07"))
        // The layout stops at 384: blanks bring the number to 395-400, where the header's and
        // the trailer's stand.
        .brancos(16)
        .num(sequencia, 6)
        .texto();
}

}  // namespace

QStringList TgbBanco479::OperacoesPublicadas() const {
    // Plain strings the compiler does not check against the methods; a renamed operation has to be
    // changed here by hand.
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco479::GetNomeBanco(QString& nome) {
    nome = b479_nome;
}

void TgbBanco479::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    // Over the whole number the bars carry (zeros on the left weigh nothing).
    digito = Modulo11(b479_num(titulo.NossoNumero, 15), 9);
}

void TgbBanco479::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    // 9 + 15 + 1 fill the 25 digits of a boleto's free field: code 123456789 and number
    // 100000000012345 give 1234567891000000000123459.
    campo_livre = digitos_boleto(titulo, titulo.Cedente.CodigoCedente, 9, "Código do cedente") +
                  digitos_boleto(titulo, titulo.NossoNumero, 15, "Nosso número") +
                  QLatin1Char('9');
}

void TgbBanco479::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    const TgbCedente& ced = titulo.Cedente;
    // Agency 0001, code 12345 and digit 6 give 0001/12345-6; an empty digit still leaves the
    // hyphen at the end.
    agencia_codigo_cedente = ced.ContaBancaria.CodigoAgencia + QLatin1Char('/') +
                             ced.CodigoCedente + QLatin1Char('-') + ced.DigitoCodigoCedente;
    // The box shows the own number the bars carry, all 15 digits.
    nosso_numero = digitos_boleto(titulo, titulo.NossoNumero, 15, "Nosso número") + QLatin1Char('-') +
                   titulo.CalculaDigitoNossoNumero();
    carteira = Formatar(titulo.Carteira, 3);
    // The kind box stays blank for this bank; clearing drops whatever the caller's string held.
    especie_documento.clear();
}

bool TgbBanco479::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    // Cleared before the layout test and filled only once the writer has returned, so an error
    // leaves an empty list and not the lines of an earlier call.
    remessa.clear();
    if (cobranca.LayoutArquivo != laCNAB400)
        throw ErroBoleto(
            QStringLiteral("CNAB400 é o único layout de cobrança disponível para o banco %1 - %2")
                .arg(b479_codigo, b479_nome));
    remessa =
        cnab::gera_remessa_400(cobranca, {b479_codigo, b479_nome, b479_cabecalho, b479_detalhe});
    return true;
}

bool TgbBanco479::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    const auto tamanho = cnab::inicia_retorno(cobranca, retorno);
    // The columns below are counted on 400-character lines, so the size is tested before any of
    // them is read.
    if (tamanho != 400)
        cnab::recusa_tamanho(cobranca, tamanho);
    const auto cabecalho = [](const cnab::Leitura& cab, TgbCobranca& cob) {
        cob.DataArquivo = cab.data6(95, "Data de gravação do arquivo", true);
        // Four columns hold at most 9999, so the cast to int loses nothing.
        cob.NumeroArquivo =
            static_cast<int>(cab.numero(391, 394, "Número do arquivo de retorno", true));
    };
    // Gets the file header along with the detail line: the bank, the cedente's name and code are
    // in the header and are copied to each title, while the registration number comes from the
    // detail.
    const auto detalhe = [](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        TgbCedente& ced = t.Cedente;
        ced.ContaBancaria.Banco.DefineCodigo(cab.texto(77, 79));
        ced.Nome = cab.aparado(38, 76);
        ced.CodigoCedente = cab.texto(30, 37);
        ced.TipoInscricao = cnab::inscricao_retorno(r.texto(2, 3));
        ced.NumeroCPFCGC = r.texto(4, 17);
        t.SeuNumero = r.texto(38, 62);
        // Nine columns, as in the remittance, while the barcode and the printed box use 15 digits;
        // compare such numbers only at equal width.
        t.NossoNumero = r.texto(63, 71);
        cnab::le_ocorrencia_400(r, b479_ocorrencias, t);
        t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
        t.ValorDocumento = r.valor(153, 165, "Valor do título");
        t.ValorIOF = r.valor(215, 227, "Valor do IOF");
        t.ValorDesconto = r.valor(228, 240, "Valor do desconto");
        t.ValorMoraJuros = r.valor(267, 279, "Juros de mora");
        cnab::le_pago_400(r, t, b479_codigo);
        t.DataCredito = r.data6(286, "Data do crédito", true);
        t.Sacado.Nome = r.texto(292, 331);
    };
    return cnab::ler_retorno_400(cobranca, retorno, {b479_codigo, b479_nome, detalhe, cabecalho});
}

std::vector<OcorrenciaBanco> TgbBanco479::TabelaOcorrencias() const {
    // The same table LerRetorno reads with, so the published list and the kinds given to titles
    // cannot drift apart.
    return cnab::tabela_ocorrencias(laCNAB400, b479_ocorrencias);
}

void registra_banco_479() {
    registra_classe_banco(QStringLiteral("TgbBanco479"),
                          [] { return std::make_unique<TgbBanco479>(); });
}

}  // namespace zx
