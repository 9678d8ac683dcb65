/*
 * Produces bank 422's boleto values, writes its CNAB 400 remittance and reads the matching return.
 * Writing goes from GerarRemessa to cnab::gera_remessa_400, which calls the header, detail and
 * trailer builders here; lambdas add the TgbCobranca where a builder needs the file number.
 * Reading goes from LerRetorno to cnab::ler_retorno_400, with callbacks for the header and for
 * each title. Two constant tables give the texts: occurrences are found by code, rejection reasons
 * by position, so the second must stay in order and without gaps. The class itself keeps nothing
 * between calls.
 */
#include "finance/boletos/banks/gbCob422.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"

namespace zx {

namespace {

const QString b422_codigo = QStringLiteral("422");
// The name shown and passed to the common reader and writer. The remittance header has its own
// spelling in capitals, so a change here does not reach that field.
const QString b422_nome = QStringLiteral("Banco Safra");

// Pads with zeros on the left: "12345" at width 9 becomes "000012345". A text longer than the
// width would lose its first characters.
QString b422_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// The commands the bank takes in a remittance; any other would go out as a code it does not
// know, so it is refused.
QString b422_movimento(const TgbTitulo& t) {
    switch (t.TipoOcorrencia) {
        case toRemessaRegistrar:
            return QStringLiteral("01");
        case toRemessaConcederAbatimento:
            return QStringLiteral("04");
        case toRemessaProtestar:
            return QStringLiteral("09");
        default:
            // Has to leave the function by an exception, as no return follows. The whole
            // remittance stops at the first title with such a command.
            cnab::recusa_ocorrencia(t);
    }
}

// A kind without a code of its own goes as the bank's "others" (07).
QString b422_especie(TEspecieDocumento especie) {
    // One kind has its own code, so a service invoice and a receipt both go out as "07", and the
    // bank cannot tell them apart from this field.
    return especie == edDuplicataMercantil ? QStringLiteral("01") : QStringLiteral("07");
}

QString b422_sequencia(qsizetype numero) {
    return b422_num(QString::number(numero), 6);
}

// Payee, bank code and processing date come from the first title and stand for the whole file.
QString b422_header(const TgbCobranca& cob, const TgbTitulo& primeiro) {
    // The fields add up to 400. The date falls in columns 95 to 100 and the file number in 392 to
    // 394, the same columns the return header is read from.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("01REMESSA01"))
        .txt(QStringLiteral("COBRANCA"), 8)
        .brancos(7)
        .txt(primeiro.Cedente.CodigoCedente, 14)
        .brancos(6)
        .txt(primeiro.Cedente.Nome, 30)
        .num(primeiro.Cedente.ContaBancaria.Banco.Codigo(), 3)
        .txt(QStringLiteral("BANCO SAFRA"), 11)
        .brancos(4)
        .campos(cnab::data_remessa(primeiro.DataProcessamento, true))
        .brancos(291)
        .num(cob.NumeroArquivo, 3)
        .fixo(QLatin1StringView("000001"))
        .texto();
}

// Needs the TgbCobranca as well as the title because this layout repeats the file number in every
// detail record, just before the sequence number.
QString b422_detalhe(const TgbCobranca& cob, const TgbTitulo& t, qsizetype sequencia) {
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    const TgbEndereco& end = t.Sacado.Endereco;
    // Worked out before the record is begun, so a refused command ends here with nothing of the
    // record built.
    const QString movimento = b422_movimento(t);
    // Empty parts are joined too: a street "Rua A" without a number and with "ap 3" gives two
    // blanks between them. The field takes 40 characters, so a long street can push the rest out.
    const QString logradouro =
        QStringList{end.Rua, end.Numero, end.Complemento}.join(QLatin1Char(' '));
    // The bank takes a title without a discount date with the date left blank.
    const QString data_desconto = t.DataDesconto == 0 ? QString(6, QLatin1Char(' '))
                                                      : cnab::data_remessa(t.DataDesconto, true);
    // Order and width place each field, and the total must stay 400. The blank discount date is
    // six characters long for this reason: a shorter text there would move the amounts after it.
    // Texts passed with campos have to arrive at their final width.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("1"))
        .campos(cnab::tipo_inscricao_400(t.Cedente.TipoInscricao))
        .num(t.Cedente.NumeroCPFCGC, 14)
        .txt(t.Cedente.CodigoCedente, 14)
        .brancos(6)
        .txt(t.SeuNumero, 25)
        .txt(cnab::nosso_numero_remessa(t, 9, true), 9)
        .brancos(30)
        .fixo(QLatin1StringView("000 00"))
        .txt(t.Carteira, 1)
        .campos(movimento)
        .txt(t.NumeroDocumento, 10)
        .campos(cnab::data_remessa(t.DataVencimento, true))
        .campos(cnab::valor_remessa(t, t.ValorDocumento, 13))
        .num(conta.Banco.Codigo(), 3)
        .txt(conta.CodigoAgencia, 4)
        .dir(conta.DigitoAgencia, 1)
        .campos(b422_especie(t.EspecieDocumento))
        .fixo(t.AceiteDocumento == adSim ? QLatin1StringView("A") : QLatin1StringView("N"))
        .campos(cnab::data_remessa(t.DataDocumento, true))
        .fixo(QLatin1StringView("0000"))
        .campos(cnab::valor_remessa(t, t.ValorMoraJuros, 13))
        .campos(data_desconto)
        .campos(cnab::valor_remessa(t, t.ValorDesconto, 13))
        .campos(cnab::valor_remessa(t, t.ValorIOF, 13))
        .campos(cnab::valor_remessa(t, t.ValorAbatimento, 13))
        .campos(cnab::tipo_inscricao_400(t.Sacado.TipoInscricao))
        .num(t.Sacado.NumeroCPFCGC, 14)
        .txt(t.Sacado.Nome, 40)
        .txt(logradouro, 40)
        .txt(end.Bairro, 10)
        .brancos(2)
        .campo(end.CEP, 8, true, QLatin1Char('0'))
        .txt(end.Cidade, 15)
        .dir(end.Estado, 2)
        .brancos(37)
        .num(conta.Banco.Codigo(), 3)
        .num(cob.NumeroArquivo, 3)
        .campos(b422_sequencia(sequencia))
        .texto();
}

// Closes the file with the number of titles and their total, both counted by the common writer and
// handed over through the lambda in GerarRemessaCNAB400.
QString b422_trailer(const TgbCobranca& cob, int titulos, std::int64_t total_centavos,
                     qsizetype sequencia) {
    // The total is an integer in cents, so no rounding enters here: 1234.56 arrives as 123456 and
    // fills the field as "000000000123456".
    const QString total = QString::number(total_centavos);
    // Fifteen digits are the limit of the field. A sixteenth would be cut and the trailer would
    // state a different total, so the file is refused instead.
    if (total.size() > 15)
        throw ErroBoleto(QStringLiteral("Valor total dos títulos grande demais para a remessa"));
    // The count takes eight digits and the total fifteen; with the blanks, the file number and the
    // sequence they come to 400.
    return cnab::Registro(400)
        .fixo(QLatin1StringView("9"))
        .brancos(367)
        .num(titulos, 8)
        .num(total, 15)
        .num(cob.NumeroArquivo, 3)
        .campos(b422_sequencia(sequencia))
        .texto();
}

// The kinds follow the bank's own words; a code it sends without a text is "other".
constexpr cnab::Ocorrencia b422_ocorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {4, toRetornoOutrasOcorrencias, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, toRetornoOutrasOcorrencias, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {9, toRetornoBaixado, "09-BAIXADO AUTOMATICAMENTE"},
    {10, toRetornoBaixado, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, toRetornoTituloEmSer, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {15, toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, toRetornoBaixadoFrancoPagamento, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, toRetornoOutrasOcorrencias, "21-TRANSFERÊNCIA DE CEDENTE"},
    {23, toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, toRetornoBaixaPorProtesto, "40-BAIXA DE TÍTULO PROTESTADO"},
    {41, toRetornoLiquidadoSemRegistro, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, toRetornoRetiradoDeCartorio, "42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, toRetornoDespesasProtesto, "43-DESPESA DE CARTÓRIO"},
    {51, toRetornoDadosAlterados, "51-VALOR DO TÍTULO ALTERADO"},
};

// Rejection texts by number, 001 to 099, as the bank sends them (blanks and quotes kept).
constexpr const char* b422_motivos[] = {
    "001-MOEDA INVÁLIDA",
    "002-MOEDA INVÁLIDA PARA CARTEIRA",
    "003-CARTEIRA 3 INVÁLIDA PARA TIPO DE MOEDA",
    "004-TIPO DE IOF. INVÁLIDO PARA COBRANÇA DE SEGUROS",
    "005-TIPO DE IOF. INVÁLIDO PARA VALOR DE IOF (SEGUROS)",
    "006-VALOR DE IOF INVÁLIDO (SEGUROS)",
    "007-CEP NÃO CORRESPONDE UF",
    "008-VALOR JUROS MAIOR QUE 5% DO VALOR DO TÍTULO",
    "009-USO EXCLUSIVO NÃO NUMÉRICO PARA COBRANCA EXPRESS",
    "010-SEU NUMERO - NÃO NUMÉRICO PARA CHEQUE",
    "011-NOSSO NÚMERO FORA DA FAIXA",
    "012-CEP DE CIDADE INEXISTENTE",
    "013-CEP FORA DE FAIXA DA CIDADE",
    "014-UF INVALIDO PARA CEP DA CIDADE",
    "015-CEP ZERADO",
    "016-CEP NÃO CONSTA NA TABELA SAFRA",
    "017-CEP NÃO CONSTA TABELA BCO. CORRESPONDENTE",
    "018-DADOS DO CHEQUE NÃO NÚMERICO",
    "019-PROTESTO IMPRATICÁVEL",
    "020-PRIMEIRA INSTRUÇÃO DE COBRANÇA INVALIDA",
    "021-SEGUNDA INSTRUÇÃO DE COBRANÇA INVÁLIDA",
    "022-SEGUNDA INSTR. ( 10 ) E TERCEIRA INSTR. INVALIDA",
    "023-TERCEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA",
    "024-DIGITO VERIFICADOR  C1 INVÁLIDO",
    "025-DIGITO VERIFICADOR  C2 INVÁLIDO",
    "026-CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO",
    "027-OPERAÇÃO INVÁLIDA PARA O CLIENTE",
    "028-NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO",
    "029-NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO",
    "030-VALOR DO ABATIMENTO NÃO NUMÉRICO OU ZERADO",
    "031-SEU NÚMERO EM BRANCO",
    "032-CÓDIGO DA CARTEIRA INVÁLIDO",
    "033-DIGITO VERIFICADOR C3 INVÁLIDO",
    "034-CÓDIGO DO TÍTULO INVÁLIDO",
    "035-DATA DE MOVIMENTO INVÁLIDA",
    "036-DATA DE EMISSÃO INVÁLIDA",
    "037-DATA DE VENCIMENTO INVÁLIDA",
    "038-DEPOSITÁRIA INVÁLIDA",
    "039-DEPOSITÁRIA INVÁLIDA PARA O CLIENTE",
    "040-DEPOSITÁRIA NÃO CADASTRADA NO BANCO",
    "041-CÓDIGO DE ACEITE INVÁLIDO",
    "042-ESPÉCIE DE TÍTULO INVÁLIDO",
    "043-INSTRUÇÃO DE COBRANÇA INVÁLIDA",
    "044-VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO",
    "045-DATA  DE OPERAÇÃO INVALIDA",
    "046-VALOR DE JUROS NÃO NUMÉRICO OU ZERADO",
    "047-DATA LIMITE PARA DESCONTO INVÁLIDA",
    "048-VALOR DO DESCONTO INVÁLIDO",
    "049-VALOR IOF. NÃO NUMÉRICO OU ZERADO (SEGUROS)",
    "050-ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)",
    "051-CÓDIGO DE INSCRIÇÃO DO SACADO INVÁLIDO",
    "052-CÓDIGO DE INSCRIÇÃO / NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDO",
    "053-NÚMERO DE INSCRIÇÃO DO SACADO NÃO NUMÉRICO OU DÍGITO ERRADO",
    "054-NOME DO SACADO EM BRANCO",
    "055-ENDEREÇO DO SACADO EM BRANCO",
    "056-CLIENTE NAO RECADASTRADO",
    "057-CLIENTE BLOQUEADO",
    "058-PROCESSO DE CARTÓRIO INVÁLIDO",
    "059-ESTADO DO SACADO INVÁLIDO",
    "060-CEP / ENDEREÇO DIVERGEM DO CORREIO",
    "061-INSTRUÇÃO AGENDADA PARA AGÊNCIA",
    "062-OPERAÇÃO INVÁLIDA PARA A CARTEIRA",
    "063-CÓDIGO NÃO PREVISTO",
    "064-TÍTULO INEXISTENTE (TFC)",
    "065-OPERAÇÃO JÁ EXISTENTE PARA O TÍTULO",
    "066-TÍTULO JÁ EXISTE       (TFC)",
    "067-DATA DE VENCIMENTO INVÁLIDA PARA PROTESTO",
    "068-CEP DO SACADO NÃO CONSTA NA TABELA",
    "069-PRAÇA NÃO ATENDIDA PELO SERVIÇO CARTÓRIO",
    "070-AGÊNCIA INVÁLIDA",
    "071-CLIENTE NÃO CADASTRADO",
    "072-TÍTULO JÁ EXISTE (COB)",
    "073-TAXA OPERAÇÃO NÃO NUMÉRICA OU ZERADA  (VENDOR)",
    "074-TÍTULO FORA DE SEQÜÊNCIA",
    "075-TAXA DE OPERAÇÃO ZERADA   (VENDOR)",
    "076-EQUALIZAÇÃO NÃO NUMÉRICA OU INVÁLIDA  (VENDOR)",
    "077-TAXA NEGOCIADA NÃO NUMÉRICA OU ZERADA  (VENDOR)",
    "078-TÍTULO INEXISTENTE (COB)",
    "079-OPERAÇÃO NÃO CONCLUIDA",
    "080-TÍTULO JÁ CADASTRADO",
    "081-TÍTULO NÃO DESCONTADO",
    "082-CÓDIGO NÃO PREVISTO",
    "083-PRORROGAÇÃO / ALTERAÇÃO DE VENCIMENTO INVÁLIDA",
    "084-MOVIMENTO IGUAL AO CADASTRO DE EXISTÊNCIA DO COB",
    "085-CÓDIGO OPERAÇÃO COM PCB INVÁLIDO  ( OPERAÇÃO INVÁLIDA P/ CARTEIRA )",
    "086-ABATIMENTO MAIOR QUE VALOR DO TÍTULO",
    "087-ALTERAÇÃO DE CARTÓRIO INVÁLIDA",
    "088-CÓDIGO NÃO PREVISTO",
    "089-ALTERAÇÃO DE DATA DE PROTESTO INVÁLIDA",
    "090-MODALIDADE DE VENDOR INVALIDO",
    "091-PCB CTO INVALIDA",
    "092-DATA DE OPERAÇÃO CTO INVÁLIDA",
    "093-BAIXA DE TÍTULO DE OUTRA AGÊNCIA",
    "094-ENTRADA TÍTULO COBRANÇA DIRETA INVÁLIDA",
    "095-BAIXA TÍTULO COBRANÇA DIRETA INVÁLIDA",
    "096-VALOR DO TÍTULO INVÁLIDO",
    "097-MOEDA INVÁLIDA PARA BANCO CORRESPONDENTE",
    "098-PCB DO TFC DIVERGEM DA PCB DO COB",
    "099-INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA",
};

// Looks a text up by position, not by the number written in it. Inserting or removing a line in
// the table would give every later reason the wrong text.
QString b422_texto_motivo(qint64 numero) {
    // Taken from the table's own size, so the upper limit follows when texts are added at the end.
    constexpr qint64 total = sizeof b422_motivos / sizeof b422_motivos[0];
    // Reason 11 reads entry 10, "011-NOSSO NÚMERO FORA DA FAIXA". Zero, a negative number or 100
    // falls outside the table and gives an empty text. The range test has to come before the index
    // is used.
    return numero >= 1 && numero <= total ? QString::fromUtf8(b422_motivos[numero - 1]) : QString();
}

}  // namespace

QStringList TgbBanco422::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco422::GetNomeBanco(QString& nome) {
    nome = b422_nome;
}

void TgbBanco422::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    // The digit is worked out on eight digits, so 1234567 is taken as 01234567. The 9 is the base
    // handed to Modulo11.
    digito = Modulo11(b422_num(titulo.NossoNumero, 8), 9);
}

void TgbBanco422::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    const TgbCedente& ced = titulo.Cedente;
    // The fixed 7, four digits of agency, ten of payee code, nine of number and the fixed 2 make
    // the 25 positions of a barcode free field. The payee code and its digit are joined before
    // being fitted, so 123456789 with digit 0 fills the ten exactly.
    campo_livre = QLatin1Char('7') + digitos_boleto(titulo, ced.ContaBancaria.CodigoAgencia, 4, "Agência") +
                  digitos_boleto(titulo, ced.CodigoCedente + ced.DigitoCodigoCedente, 10, "Código do cedente") +
                  digitos_boleto(titulo, titulo.NossoNumero, 9, "Nosso número") + QLatin1Char('2');
}

void TgbBanco422::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    agencia_codigo_cedente = titulo.Cedente.ContaBancaria.CodigoAgencia + QLatin1Char('/') +
                             titulo.Cedente.CodigoCedente;
    // NossoNumero 12345 prints as "000012345-" followed by its digit, with the number at nine
    // digits as in the free field.
    nosso_numero =
        b422_num(titulo.NossoNumero, 9) + QLatin1Char('-') + titulo.CalculaDigitoNossoNumero();
    carteira = b422_num(titulo.Carteira, 1);
    // Cleared rather than left alone, so a value the caller had in the string from another title
    // does not remain.
    especie_documento.clear();
}

// For another layout the answer is false and remessa keeps what it held.
bool TgbBanco422::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, remessa);
}

bool TgbBanco422::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // The common writer calls a detail builder with a title and a sequence number. This adapter
    // adds the cobranca that b422_detalhe needs for the file number.
    const auto detalhe = [&cobranca](const TgbTitulo& t, int sequencia) {
        return b422_detalhe(cobranca, t, sequencia);
    };
    // Here the count and the total are passed on, since this trailer states both. The order of the
    // first two arguments matters: both are integers, and a swap would compile.
    const auto trailer = [&cobranca](int titulos, std::int64_t total, int sequencia) {
        return b422_trailer(cobranca, titulos, total, sequencia);
    };
    // b422_header goes in directly because it already takes the cobranca and the first title. The
    // adapters refer to cobranca by reference and are used while this call runs.
    return cnab::gera_remessa_400(cobranca, {b422_codigo, b422_nome, b422_header, detalhe, trailer},
                                  remessa);
}

// The lambda delays the CNAB 400 reading until the common code has looked at the file and found it
// to be of that size.
bool TgbBanco422::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    return cnab::le_retorno_240_400(cobranca, retorno,
                                    [&] { return LerRetornoCNAB400(cobranca, retorno); });
}

bool TgbBanco422::LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno) {
    // This bank's refusal of a file of another kind names the layout; the rest of the checks
    // (empty file, header length, bank, trailer) are the common reader's.
    cobranca.Titulos.Clear();
    // An empty file passes this test on purpose: first() needs a line, and the common reader then
    // reports the empty file. The cleared list above means that a refused file leaves no titles
    // from an earlier reading.
    if (!retorno.isEmpty() && !retorno.first().startsWith(QLatin1String("02RETORNO01COBRANCA")))
        throw ErroBoleto(
            cobranca.NomeArquivo +
            QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));

    // Reads the file date from the six digits at column 95 and the file number from columns 392 to
    // 394. Three digits fit an int, so the cast loses nothing.
    const auto cabecalho = [](const cnab::Leitura& cab, TgbCobranca& cob) {
        cob.DataArquivo = cab.data6(95, "Data de gravação do arquivo", true);
        cob.NumeroArquivo =
            static_cast<int>(cab.numero(392, 394, "Número do arquivo de retorno", true));
    };
    // Fills one title from one detail line. Columns count from 1 with both ends included, and
    // SeuNumero, NossoNumero and Carteira are read from the columns b422_detalhe writes them to.
    const auto detalhe = [this](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        TgbCedente& ced = t.Cedente;
        // Precedes the direct assignments to the same payee further down, so that the account
        // values read there are the ones that stay.
        cnab::le_cedente_400(cab, r, ced);
        t.SeuNumero = r.texto(38, 62);
        t.NossoNumero = r.texto(63, 71);
        // The reason is kept as the bank's text, whatever the occurrence.
        t.MotivoRejeicaoComando = b422_texto_motivo(r.numero(105, 107, "Motivo da rejeição", true));
        t.Carteira = r.texto(108, 108);
        // Sets the occurrence from the table: code 7 becomes toRetornoLiquidadoParcialmente with
        // "07-LIQUIDAÇÃO PARCIAL". Several codes share toRetornoOutrasOcorrencias, so the kind
        // alone does not tell which of them came.
        cnab::le_ocorrencia_400(r, b422_ocorrencias, t);
        // The bank sends one date: the occurrence's, which for a payment is its credit too.
        t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
        // Has to follow the reading of DataOcorrencia. It runs for every occurrence, so a credit
        // date here does not by itself mean that money came in.
        t.DataCredito = t.DataOcorrencia;
        t.NumeroDocumento = r.texto(117, 126);
        t.ValorDocumento = r.valor(153, 165, "Valor do título");
        ced.ContaBancaria.CodigoAgencia = r.texto(169, 172);
        ced.ContaBancaria.DigitoConta = r.texto(173, 173);
        t.ValorDespesaCobranca = r.valor(176, 188, "Tarifa de cobrança");
        cnab::le_valores_400(r, t);
    };
    // The order inside the braces is code, name, detail, header, which is not the order of the
    // lines in the file.
    return cnab::ler_retorno_400(cobranca, retorno, {b422_codigo, b422_nome, detalhe, cabecalho});
}

// Both take leading zeros ("002" is 2); nine digits at the most, which no code comes near.
QString TgbBanco422::VerificaOcorrenciaOriginal(const QString& codigo) const {
    // Searches the table the reader uses: "06" and "006" both give "06-LIQUIDAÇÃO NORMAL".
    return cnab::texto_ocorrencia(b422_ocorrencias, codigo, 9);
}

QString TgbBanco422::VerificaMotivoRejeicaoComando(const QString& codigo) const {
    // Takes the code and not the text: after a return MotivoRejeicaoComando already holds the
    // text, so it is not a value to pass in here.
    return b422_texto_motivo(cnab::codigo_numerico(codigo, 9));
}

// Shares its table with the reading, so a new occurrence is added in one place. The list is tagged
// CNAB 400, the layout those codes belong to.
std::vector<OcorrenciaBanco> TgbBanco422::TabelaOcorrencias() const {
    return cnab::tabela_ocorrencias(laCNAB400, b422_ocorrencias);
}

// Ties the class name to a factory that returns a new object each time, owned by whoever asked for
// it.
void registra_banco_422() {
    registra_classe_banco(QStringLiteral("TgbBanco422"),
                          [] { return std::make_unique<TgbBanco422>(); });
}

}  // namespace zx
