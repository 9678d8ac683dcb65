/*
 * Produces bank 409's boleto values, writes its CNAB 400 remittance and reads its CNAB 400 return.
 * The boleto side passes straight to boleto745. For the remittance, GerarRemessaCNAB400 hands
 * header, detail and trailer builders to cnab::gera_remessa_400, which calls them; for the return,
 * LerRetornoCNAB400 checks the first line and gives cnab::ler_retorno_400 one callback for the
 * header and one for each title. Fields are placed by order when writing and by column when
 * reading, so widths and column numbers must not change alone. The occurrence table serves both
 * the reading and TabelaOcorrencias.
 */
#include "finance/boletos/banks/gbCob409.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/boleto745.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"

namespace zx {

namespace {

const QString b409_codigo = QStringLiteral("409");
// Exactly the eight characters of the bank name field in the remittance header, where a longer
// name would not fit whole.
const QString b409_nome = QStringLiteral("UNIBANCO");

// A command the layout has no code for is refused: writing another code would send the bank
// an order the user never gave.
QString b409_ocorrencia_remessa(const TgbTitulo& t) {
    switch (t.TipoOcorrencia) {
        case toRemessaRegistrar:
            return QStringLiteral("01");
        case toRemessaBaixar:
            return QStringLiteral("02");
        case toRemessaConcederAbatimento:
            return QStringLiteral("04");
        case toRemessaAlterarVencimento:
            return QStringLiteral("06");
        case toRemessaProtestar:
            return QStringLiteral("09");
        default:
            // This call must not return: no value follows it, and control would run off the end of
            // a function that owes a QString.
            cnab::recusa_ocorrencia(t);
    }
}

// A kind without a code of its own goes as the bank's "others".
QString b409_especie_remessa(TEspecieDocumento especie) {
    // Unlike an unknown command, an unknown kind does not stop the file; it goes out as "99".
    switch (especie) {
        case edDuplicataMercantil:
            return QStringLiteral("01");
        case edNotaPromissoria:
            return QStringLiteral("02");
        case edRecibo:
            return QStringLiteral("05");
        case edLetraCambio:
            return QStringLiteral("10");
        case edDuplicataServico:
            return QStringLiteral("11");
        default:
            return QStringLiteral("99");
    }
}

// Record 7 becomes "000007". Detail and trailer share this form, while the header carries its own
// "000001" as fixed text.
QString b409_sequencia(qsizetype numero) {
    return Formatar(QString::number(numero), 6, false, QLatin1Char('0'));
}

// Account and payee come from the first title alone, so the header speaks for every title in the
// file.
QString b409_header(const TgbCobranca& cob, const TgbTitulo& primeiro) {
    const TgbContaBancaria& conta = primeiro.Cedente.ContaBancaria;
    // The batch window may leave the title's processing date empty: the file's date stands in.
    const TDataHora processamento =
        primeiro.DataProcessamento != 0 ? primeiro.DataProcessamento : cob.DataArquivo;
    // The date is the six-digit form and lands in columns 95 to 100, the same place b409_cabecalho
    // reads the file date from in a return.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("01REMESSA01"))
        .txt(QStringLiteral("COBRANCA"), 8)
        .brancos(7)
        .num(conta.CodigoAgencia, 3)
        .num(conta.DigitoAgencia, 1)
        .num(conta.NumeroConta, 6)
        .txt(conta.DigitoConta, 1)
        .zeros(9)
        .txt(primeiro.Cedente.Nome, 30)
        .num(conta.Banco.Codigo(), 3)
        .txt(b409_nome, 8)
        .brancos(7)
        .campos(cnab::data_exigida_remessa(primeiro, processamento,
                                           QStringLiteral("Data de processamento"), true))
        .fixo(QLatin1StringView("01600"))
        .fixo(QLatin1StringView("BPI"))
        .zeros(286)
        .fixo(QLatin1StringView("000001"))
        .texto();
}

// The instruction lines as one text, each followed by a line break, which Formatar turns into
// two blanks; the field keeps the last 30 characters.
QString b409_instrucoes(const TgbTitulo& t) {
    QString texto;
    // Since the field keeps the end of the text, the last instructions survive. Lines of 20 and 15
    // characters make 39 with their breaks, so the first 9 characters are dropped and the second
    // line stays whole.
    for (const QString& linha : t.Instrucoes)
        texto += linha + QStringLiteral("\r\n");
    return texto;
}

// Builds one 400-character record for one title. A command the bank has no code for, refused by
// b409_ocorrencia_remessa, ends the whole remittance and not just this record.
QString b409_detalhe(const TgbTitulo& t, qsizetype sequencia) {
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    const TgbEndereco& end = t.Sacado.Endereco;
    // The widths must add up to 400, the address block taking 77 of them. Values passed with
    // campos bring their own width, so a helper used there has to return a text of fixed length:
    // two characters for the command and for the kind, six for a date, thirteen for an amount.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("1"))
        .campos(cnab::tipo_inscricao_400(t.Cedente.TipoInscricao))
        .num(t.Cedente.NumeroCPFCGC, 14)
        .num(conta.CodigoAgencia, 3)
        .num(conta.DigitoAgencia, 1)
        .campo(conta.NumeroConta, 6, true, QLatin1Char('0'))
        .txt(conta.DigitoConta, 1)
        .zeros(9)
        .txt(t.SeuNumero, 25)
        .campo(cnab::nosso_numero_remessa(t, 11, true), 11, true, QLatin1Char('0'))
        .dir(b409_instrucoes(t), 30)
        .fixo(QLatin1StringView("R$14"))
        .txt(t.Carteira, 1)
        .campos(b409_ocorrencia_remessa(t))
        .txt(t.NumeroDocumento, 10)
        .campos(cnab::data_exigida_remessa(t, t.DataVencimento,
                                           QStringLiteral("Data de vencimento"), true))
        .campos(cnab::valor_remessa(t, t.ValorDocumento, 13))
        .num(conta.Banco.Codigo(), 3)
        .fixo(QLatin1StringView("00000"))
        .campos(b409_especie_remessa(t.EspecieDocumento))
        .fixo(t.AceiteDocumento == adSim ? QLatin1StringView("A") : QLatin1StringView("N"))
        .campos(
            cnab::data_exigida_remessa(t, t.DataDocumento, QStringLiteral("Data de emissão"), true))
        .fixo(QLatin1StringView("0100"))
        .campos(cnab::valor_remessa(t, t.ValorMoraJuros, 13))
        .campos(cnab::data_remessa(t.DataDesconto, true))
        .campos(cnab::valor_remessa(t, t.ValorDesconto, 13))
        .campos(cnab::valor_remessa(t, t.ValorIOF, 13))
        .campos(cnab::valor_remessa(t, t.ValorAbatimento, 13))
        .campos(cnab::tipo_inscricao_400(t.Sacado.TipoInscricao))
        .num(t.Sacado.NumeroCPFCGC, 14)
        .txt(t.Sacado.Nome, 30)
        .zeros(10)
        .endereco_400(end)
        .brancos(30)
        .zeros(10)
        .fixo(QLatin1StringView("000"))
        .campos(b409_sequencia(sequencia))
        .texto();
}

// The file number takes columns 392 to 394, just before the sequence number. It has three digits,
// so 1000 no longer fits.
QString b409_trailer(const TgbCobranca& cob, qsizetype sequencia) {
    return cnab::Registro(400)
        .fixo(QLatin1StringView("9"))
        .zeros(390)
        .num(std::int64_t{cob.NumeroArquivo}, 3)
        .campos(b409_sequencia(sequencia))
        .texto();
}

// The kinds follow the bank's own texts: its liquidations are payments, its entries entries.
constexpr cnab::Ocorrencia b409_ocorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, toRetornoLiquidadoPorConta, "07-LIQUIDAÇÃO POR CONTA"},
    {8, toRetornoLiquidadoSaldoRestante, "08-LIQUIDAÇÃO POR SALDO"},
    {9, toRetornoBaixado, "09-BAIXADO AUTOMATICAMENTE"},
    {10, toRetornoBaixado, "10-BAIXADO CONFORME INSTRUÇÃO"},
    {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {16, toRetornoDadosAlterados, "16-SEU NUMERO ALTERADO"},
    {18, toRetornoDespesasProtesto, "18-DESPESA DE PROTESTO EFETIVADO"},
    {19, toRetornoDespesasSustacaoProtesto, "19-DESPESA DE SUSTAÇÃO DE TÍTULO"},
    {20, toRetornoCustasCartorioDistribuidor, "20-DESPESA COM ENTRADA EM CARTÓRIO"},
    {21, toRetornoRecebimentoInstrucaoSustarProtesto, "21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA"},
    {22, toRetornoRegistroConfirmado, "22-ENTRADA POR TRANSFERÊNCIA"},
    {23, toRetornoEncaminhadoACartorio, "23-EMISSÇO DE CARTA DE PROTESTO"},
    {30, toRetornoBaixado, "30-BAIXA POR TRANSFERÉNCIA"},
    {31, toRetornoProtestoSustado, "31-SUSTAÇÃO EFETIVADA"},
    {33, toRetornoRecebimentoInstrucaoProtestar, "33-PEDIDO DE PROTESTO CONFIRMADO"},
    {34, toRetornoEncaminhadoACartorio, "34-INÍCIO DO PROCESSO DE PROTESTO"},
    {35, toRetornoDespesasSustacaoProtesto, "35-TARIFA DE SUSTAÇÃO DE PROTESTO"},
    {36, toRetornoDespesasProtesto, "36-TARIFA DE PROTESTO"},
    {37, toRetornoDebitoTarifas, "37-TARIFA DE PERMANÊNCIA EM CARTEIRA"},
    {38, toRetornoDebitoTarifas, "38-TARIFA DE REAPRESENTAÇÃO"},
    {39, toRetornoDebitoTarifas, "39-TARIFA DE GARANTIA DE CRÉDITO"},
    {41, toRetornoEncaminhadoACartorio, "41-ENTRADA EM CARTÓRIO CONFIRMADA"},
    {45, toRetornoDebitoTarifas, "45-DÉBITO DE TARIFA ACUMULADA"},
    {77, toRetornoComandoRecusado, "77-INSTRUÇÃO REJEITADA"},
    {86, toRetornoLiquidado, "86-PAGAMENTO INFORMATIVO"},
    {87, toRetornoLiquidadoParcialmente, "87-PAGAMENTO PARCIAL INFORMATIVO"},
    {88, toRetornoLiquidadoSemRegistro, "88-PAGAMENTO APÓS BAIXA INFORMATIVO"},
    {89, toRetornoLiquidadoEmCartorio, "89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO"},
    {98, toRetornoLiquidadoSemRegistro, "98-PAGAMENTO APÓS BAIXA"},
    {99, toRetornoLiquidadoEmCartorio, "99-PAGAMENTO EM CARTÓRIO"},
};

// Each text begins with its code.
constexpr cnab::Motivo b409_motivos[] = {
    {5, "05-Tipo de transação / código do movimento inválido"},
    {7, "07-Agência / conta e dígito inválido"},
    {8, "08-Nosso número inválido"},
    {9, "09-Nosso número duplicado"},
    {10, "10-Carteira inválida"},
    {11, "11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)"},
    {12, "12-Tipo de documento inválido"},
    {13, "13-Identificação de emissão de bloqueto inválido"},
    {15, "15-Características cobrança incompatível"},
    {16, "16-Data de vencimento inválida"},
    {18, "18-Vencimento fora do prazo de operação"},
};

// Called by the common reader with the header line. The date starts at column 95 and takes six
// digits; the file number is in columns 392 to 394, and the cast is harmless because three digits
// fit an int.
void b409_cabecalho(const cnab::Leitura& cab, TgbCobranca& cob) {
    cob.DataArquivo = cab.data6(95, "Data de gravação do arquivo", true);
    cob.NumeroArquivo =
        static_cast<int>(cab.numero(392, 394, "Número do arquivo de retorno", true));
}

}  // namespace

QStringList TgbBanco409::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco409::GetNomeBanco(QString& nome) {
    nome = b409_nome;
}

// The digit is bank 745's calculation, so a change in boleto745 changes this bank's boletos too.
void TgbBanco409::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    digito = boleto745::digito_nosso_numero(titulo);
}

// Must stay paired with the digit above: both come from boleto745, and the barcode and the printed
// number have to agree.
void TgbBanco409::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    campo_livre = boleto745::campo_livre(titulo);
}

// The four output strings are filled by boleto745 in the order given here. They are all QString
// references, so two swapped arguments would still compile.
void TgbBanco409::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    boleto745::formata_boleto(titulo, agencia_codigo_cedente, nosso_numero, carteira,
                              especie_documento);
}

// A false return leaves remessa as the caller passed it, since nothing has touched it yet.
bool TgbBanco409::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, remessa);
}

bool TgbBanco409::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // The common writer offers the number of titles, their total and the sequence number. This
    // bank's trailer uses only the last, so the first two stay unnamed, and the file number comes
    // from the captured cobranca.
    const auto trailer = [&cobranca](int, std::int64_t, int sequencia) {
        return b409_trailer(cobranca, sequencia);
    };
    // The order inside the braces is fixed: code, name, header, detail, trailer. The lambda holds
    // cobranca by reference, which is enough because it is used during this call.
    return cnab::gera_remessa_400(
        cobranca, {b409_codigo, b409_nome, b409_header, b409_detalhe, trailer}, remessa);
}

// The CNAB 400 reader is passed as a function, so it runs only when the common code finds a file
// of that size.
bool TgbBanco409::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    return cnab::le_retorno_240_400(cobranca, retorno,
                                    [&] { return LerRetornoCNAB400(cobranca, retorno); });
}

bool TgbBanco409::LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno) {
    // The bank's own words for a file that is no return; LerRetorno has checked its size.
    if (!retorno.first().startsWith(QLatin1String("02RETORNO01COBRANCA")))
        throw ErroBoleto(cobranca.NomeArquivo +
                         QStringLiteral(" não é um arquivo de retorno de cobrança com layout "
                                        "CNAB400"));

    // Fills one title from one detail line. Columns count from 1 and both ends are included, so 63
    // to 72 is ten characters.
    const auto detalhe = [this](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        TgbCedente& ced = t.Cedente;
        // Comes first because it works on the same payee: the agency and account read below must
        // be what remains in the end.
        cnab::le_cedente_400(cab, r, ced);
        ced.ContaBancaria.CodigoAgencia = r.texto(18, 21);
        ced.ContaBancaria.NumeroConta = r.texto(22, 27);
        ced.ContaBancaria.DigitoConta = r.texto(28, 28);
        t.SeuNumero = r.texto(38, 62);
        t.NossoNumero = r.texto(63, 72);
        t.Carteira = r.texto(108, 108);
        // The table passed here decides both the kind and the text of the occurrence. Code 6, for
        // example, is toRetornoLiquidado with "06-LIQUIDAÇÃO NORMAL".
        cnab::le_ocorrencia_400(r, b409_ocorrencias, t);
        // The layout carries one date: the occurrence's, which is also the credit's.
        t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
        // Copied only after DataOcorrencia has been read, and for every occurrence, so a rejected
        // entry has a credit date as well. Code that looks for payments must go by TipoOcorrencia
        // and not by this date.
        t.DataCredito = t.DataOcorrencia;
        t.NumeroDocumento = r.texto(117, 126);
        t.ValorDocumento = r.valor(153, 165, "Valor do título");
        t.ValorDespesaCobranca = r.valor(176, 188, "Tarifa de cobrança");
        t.ValorAbatimento = r.valor(228, 240, "Valor do abatimento");
        t.ValorDesconto = r.valor(241, 253, "Valor do desconto");
        t.ValorMoraJuros = r.valor(267, 279, "Juros de mora");
        cnab::le_pago_400(r, t, QStringLiteral("409"));
        t.Sacado.Nome = r.texto(347, 376);
        // Kept as the two characters of the file, blanks included, unlike the description below,
        // which is the text found for them.
        t.MotivoRejeicaoComando = r.texto(380, 381);
        // Blanks are a normal absence of a reason. Anything else goes through numero for its check
        // alone, and the number it returns is dropped.
        if (!t.MotivoRejeicaoComando.trimmed().isEmpty())
            r.numero(380, 381, "Motivo da rejeição", true);
        // Reason "08" gives "08-Nosso número inválido". A number missing from the table, such as
        // "06", gives an empty description while the code itself stays in MotivoRejeicaoComando.
        t.DescricaoMotivoRejeicaoComando = VerificaMotivoRejeicaoComando(t.MotivoRejeicaoComando);
    };
    // The detail callback stands before the header callback in this list, though the header is the
    // first line of the file.
    return cnab::ler_retorno_400(cobranca, retorno,
                                 {b409_codigo, b409_nome, detalhe, b409_cabecalho});
}

// The code is turned into a number first, so the search compares numbers and not the way they are
// written.
QString TgbBanco409::VerificaMotivoRejeicaoComando(const QString& codigo) const {
    return cnab::texto_motivo(b409_motivos, cnab::codigo_numerico(codigo));
}

// Built from the same table the reader uses, so a code added there is read and listed without
// further change. It is tagged as CNAB 400, the one layout this class reads in full.
std::vector<OcorrenciaBanco> TgbBanco409::TabelaOcorrencias() const {
    return cnab::tabela_ocorrencias(laCNAB400, b409_ocorrencias);
}

// Each call of the factory gives a new object owned by the caller, so no two users share an
// instance.
void registra_banco_409() {
    registra_classe_banco(QStringLiteral("TgbBanco409"),
                          [] { return std::make_unique<TgbBanco409>(); });
}

}  // namespace zx
