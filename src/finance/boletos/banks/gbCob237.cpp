/*
 * Prints bank 237's boletos and exchanges CNAB 400 files with it. For a remittance, GerarRemessa
 * checks the chosen layout and GerarRemessaCNAB400 joins header, details and trailer, numbering
 * the records in one sequence. For a return, LerRetorno goes by the length of the lines, not by
 * the chosen layout, and LerRetornoCNAB400 hands a function that fills one title from one record
 * to the shared reader. The tables of occurrences and reasons serve both that reading and the
 * public lookup methods, so their texts agree.
 */
#include "finance/boletos/banks/gbCob237.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"

#include <QDate>

namespace zx {

namespace {

// One constant feeds GetNomeBanco, the error messages and the return reader, so a change here
// reaches all of them.
const QString b237_nome = QStringLiteral("BRADESCO");

// Numbers get zeros on the left up to the width. Nothing is refused here, so values that must keep
// all their digits go through digitos_boleto or the cnab helpers first.
QString b237_numero(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

QString b237_numero(std::int64_t valor, int largura) {
    return b237_numero(QString::number(valor), largura);
}

QString b237_texto(const QString& texto, int largura) {
    return Formatar(texto, largura);
}

// The fine as a percentage of the title with two places ("0200" is 2 %), rounded half up.
QString b237_percentual_multa(const TgbTitulo& titulo) {
    // The division yields twice the hundredths, and adding 1 before halving rounds half up without
    // floating point. A fine of 200 on 10000 gives 400, then 401 / 2 = 200, written "0200"; a fine
    // of 1 on 800 gives 25, then 26 / 2 = 13 for 12.5. Both amounts must be in the same unit. The
    // test on the document value prevents a division by zero.
    const std::int64_t centesimos =
        titulo.ValorDocumento > 0 ? (titulo.ValorMulta * 20000 / titulo.ValorDocumento + 1) / 2 : 0;
    // The field has four digits, so 100.00 % would need a fifth. The check runs on the rounded
    // value: a fine of 99999 on 100000 rounds to 10000 and is refused, although it is below the
    // document value.
    if (titulo.ValorDocumento <= 0 || centesimos > 9999)
        throw ErroBoleto(
            QStringLiteral("Percentual de multa inválido: a multa deve ser menor que o "
                           "valor do documento - Nosso número: %1")
                .arg(titulo.NossoNumero));
    return b237_numero(centesimos, 4);
}

QString b237_sequencia(int numero) {
    return b237_numero(numero, 6);
}

// Record 1 of the file. The widths 11 + 15 + 20 + 30 + 3 + 15 + 6 + 8 + 2 + 7 + 277 + 6 add up to
// 400, with six positions for the date. The fields are found by position alone, so a changed width
// shifts all that follow and needs an equal change in the blanks.
QString b237_header(const TgbCobranca& cobranca, const TgbTitulo& primeiro) {
    const TgbBanco& banco = primeiro.Cedente.ContaBancaria.Banco;
    return QStringLiteral("01REMESSA01") + b237_texto(QStringLiteral("COBRANCA"), 15) +
           b237_numero(primeiro.Cedente.CodigoCedente, 20) + b237_texto(primeiro.Cedente.Nome, 30) +
           b237_numero(banco.Codigo(), 3) + b237_texto(banco.Nome(), 15) +
           cnab::data_remessa(cobranca.DataArquivo, true) + QString(8, QLatin1Char(' ')) + QStringLiteral("MX") +
           b237_numero(cobranca.NumeroArquivo, 7) + QString(277, QLatin1Char(' ')) +
           b237_sequencia(1);
}

// Writes one title as a 400-position record. Counted from 1, the wallet is at 22-24, agency 25-29,
// account 30-36 with its digit at 37, own number 71-81 with its digit at 82, due date 121-126,
// amount 127-139, payer's name 235-274 and sequence 395-400. LerRetornoCNAB400 reads wallet,
// agency, account and own number at these same positions.
QString b237_detalhe(const TgbTitulo& titulo, int sequencia) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    const TgbPessoa& sacado = titulo.Sacado;
    const TgbEndereco& endereco = sacado.Endereco;
    // Decides the flag at 66 and the percentage at 67-70 together: "2" with the percentage, or "0"
    // with "0000". The percentage is computed just for a title with a fine, because that helper
    // throws when the document value is not positive.
    const bool multa = titulo.ValorMulta > 0;
    // A zero date means no protest and writes "0000" at 157-160; otherwise "06" and the number of
    // days in two digits go there.
    const bool protesto = titulo.DataProtesto > 0;
    // Empty parts are joined too, so a missing complement leaves two spaces in a row. The joined
    // text then has to share 40 positions, where the street comes first and the state last.
    const QString endereco_completo =
        QStringList{endereco.Rua,    endereco.Numero, endereco.Complemento,
                    endereco.Bairro, endereco.Cidade, endereco.Estado}
            .join(QLatin1Char(' '));
    // Numeric fields the collection does not use go as zeros, as the bank's layout has them.
    return QStringLiteral("1") + QString(19, QLatin1Char('0')) +
           QStringLiteral("0") + b237_numero(titulo.Carteira, 3) +
           b237_numero(conta.CodigoAgencia, 5) + b237_numero(conta.NumeroConta, 7) +
           b237_texto(conta.DigitoConta, 1) + b237_texto(titulo.NossoNumero, 25) +
           QStringLiteral("000") + (multa ? QStringLiteral("2") : QStringLiteral("0")) +
           (multa ? b237_percentual_multa(titulo) : QStringLiteral("0000")) +
           b237_numero(cnab::nosso_numero_remessa(titulo, 11), 11) +
           Formatar(titulo.CalculaDigitoNossoNumero(), 1, false, QLatin1Char('0')) +
           QString(10, QLatin1Char('0')) + QStringLiteral("2N") + QString(11, QLatin1Char(' ')) +
           QStringLiteral("0") + QString(2, QLatin1Char(' ')) +
           QStringLiteral("01") + b237_texto(titulo.NumeroDocumento, 10) +
           cnab::data_remessa(titulo.DataVencimento, true) +
           b237_numero(cnab::valor_remessa(titulo, titulo.ValorDocumento), 13) +
           b237_numero(conta.Banco.Codigo(), 3) + QStringLiteral("00000") + QStringLiteral("01") +
           QStringLiteral("N") + cnab::data_remessa(titulo.DataDocumento, true) +
           (protesto ? QStringLiteral("06") + b237_numero(dias_protesto_remessa(titulo), 2)
                     : QStringLiteral("0000")) +
           b237_numero(cnab::valor_remessa(titulo, titulo.ValorMoraJuros), 13) +
           QString(6, QLatin1Char('0')) + QString(39, QLatin1Char('0')) +
           cnab::tipo_inscricao_400(sacado.TipoInscricao) + b237_numero(sacado.NumeroCPFCGC, 14) +
           b237_texto(sacado.Nome, 40) + b237_texto(endereco_completo, 40) +
           QString(12, QLatin1Char(' ')) + Formatar(endereco.CEP, 8, true, QLatin1Char('0')) +
           b237_texto(titulo.Instrucoes.join(QStringLiteral("\r\n")), 60) +
           b237_sequencia(sequencia);
}

}  // namespace

QStringList TgbBanco237::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"), QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"), QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"), QStringLiteral("LerRetorno")};
}

void TgbBanco237::GetNomeBanco(QString& nome) {
    nome = b237_nome;
}

void TgbBanco237::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    // True asks Modulo11 for the remainder, because this bank maps it in its own way. The input is
    // 13 digits, wallet in 2 and own number in 11: wallet 9 and number 123 give "0900000000123".
    const int resto =
        Modulo11(b237_numero(titulo.Carteira, 2) + b237_numero(titulo.NossoNumero, 11), 7, true)
            .toInt();
    // Remainder 1 would lead to 11 - 1 = 10, which does not fit one position, so the letter "P"
    // stands for it. The others give one digit: 4 gives 7 and 10 gives 1. Since the result may be
    // a letter, callers must treat it as text.
    if (resto == 0)
        digito = QStringLiteral("0");
    else if (resto == 1)
        digito = QStringLiteral("P");
    else
        digito = QString::number(11 - resto);
}

void TgbBanco237::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    // 4 + 2 + 11 + 7 + 1 makes 25 positions. Agency, own number and account are refused when too
    // long. The own-number digit is not part of the bars, so they are the same whether it is a
    // number or "P".
    campo_livre = digitos_boleto(titulo, conta.CodigoAgencia, 4, "Agência") + b237_numero(titulo.Carteira, 2) +
                  digitos_boleto(titulo, titulo.NossoNumero, 11, "Nosso número") +
                  digitos_boleto(titulo, conta.NumeroConta, 7, "Conta") +
                  QLatin1Char('0');
}

void TgbBanco237::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    // Agency 123 with digit 4 and account 4567 with digit 8 print as "0123-4 / 0004567-8"; the two
    // digits are printed as stored.
    agencia_codigo_cedente = b237_numero(conta.CodigoAgencia, 4) + QLatin1Char('-') +
                             conta.DigitoAgencia + QStringLiteral(" / ") +
                             b237_numero(conta.NumeroConta, 7) + QLatin1Char('-') +
                             conta.DigitoConta;
    // Wallet and number are fitted to the same 2 and 11 digits that the check digit is computed
    // over, so the box shows exactly the digits it covers.
    nosso_numero = b237_numero(titulo.Carteira, 2) + QLatin1Char('/') +
                   b237_numero(titulo.NossoNumero, 11) + QLatin1Char('-') +
                   titulo.CalculaDigitoNossoNumero();
    // The wallet box has three digits, while the own number and the barcode carry the wallet in
    // two: wallet 9 is "009" here and "09" there.
    carteira = b237_numero(titulo.Carteira, 3);
    especie_documento = QStringLiteral("DM");
}

bool TgbBanco237::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    switch (cobranca.LayoutArquivo) {
        // This layout has its own case so that the message names it; any other value but laCNAB400
        // gets the general message below.
        case laCNAB240:
            throw ErroBoleto(
                QStringLiteral("A geração de arquivo de remessa para o %1 não está está "
                               "disponível para o layout laCNAB240")
                    .arg(b237_nome));
        case laCNAB400:
            return GerarRemessaCNAB400(cobranca, remessa);
        default:
            throw ErroBoleto(QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));
    }
}

bool TgbBanco237::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // Records of an earlier run are dropped first, so an empty collection returns false with an
    // empty list. An exception further down leaves the records built so far, so the list is a
    // complete file only after true is returned.
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        return false;
    // The payee and bank data in the header come from the first title alone; the emptiness check
    // above is what makes item 0 valid.
    remessa.append(b237_header(cobranca, cobranca.Titulos.Items(0)));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo& titulo = cobranca.Titulos.Items(i);
        // Checked title by title, because the detail would otherwise carry another bank's account
        // under this bank's header.
        if (cnab::codigo_banco_titulo(titulo) != QLatin1String("237"))
            throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                 .arg(QStringLiteral("237"), b237_nome));
        // The detail is always a registration: a write-off sent this way would register the
        // title again.
        if (titulo.TipoOcorrencia != toRemessaRegistrar)
            cnab::recusa_ocorrencia(titulo);
        // The header is record 1, so the title at index 0 is record 2. With three titles the
        // details are 2 to 4 and the trailer is Count() + 2 = 5.
        remessa.append(b237_detalhe(titulo, i + 2));
    }
    // The trailer is 1 + 393 + 6 = 400 positions, the same length as the other records.
    remessa.append(QStringLiteral("9") + QString(393, QLatin1Char(' ')) +
                   b237_sequencia(cobranca.Titulos.Count() + 2));
    return true;
}

namespace {

// The bank's words for the reason of a refused entry or command (positions 319-320).
constexpr cnab::Motivo b237_motivos[] = {
    {0, "00 - Ocorrencia aceita"},
    {17, "17 - Data de vencimento anterior a data de emissão"},
    {21, "21 - Espécie do Título inválido"},
    {24, "24 - Data da emissão inválida"},
    {38, "38 - Prazo para protesto inválido"},
    {39, "39 - Pedido para protesto não permitido para título"},
    {43, "43 - Prazo para baixa e devolução inválido"},
    {45, "45 - Nome do Sacado inválido"},
    {46, "46 - Tipo/num. de inscrição do Sacado inválidos"},
    {47, "47 - Endereço do Sacado não informado"},
    {48, "48 - CEP irregular"},
    {50, "50 - CEP referente a Banco correspondente"},
    {53, "53 - Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"},
    {54, "54 - Sacador/avalista não informado"},
    {67, "67 - Débito automático agendado"},
    {68, "68 - Débito não agendado - erro nos dados de remessa"},
    {69, "69 - Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {70, "70 - Débito não agendado - Cedente não autorizado pelo Sacado"},
    {71, "71 - Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {72, "72 - Débito não agendado - Código de moeda diferente de R$"},
    {73, "73 - Débito não agendado -  Data de vencimento inválida"},
    {75, "75 - Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {86, "86 - Seu número do documento inválido"},
};

// The bank's own texts: those of 23 and 24 begin with another number, as the bank sends them.
constexpr cnab::Ocorrencia b237_ocorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação  normal"},
    {9, toRetornoBaixado, "09-Baixado Automaticamente via Arquivo"},
    {10, toRetornoBaixado, "10-Baixado conforme instruções da Agência"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {17, toRetornoLiquidadoSemRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, toRetornoRecebimentoInstrucaoProtestar,
     "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, toRetornoDadosAlterados, "21-Acerto do Controle do Participante"},
    {23, toRetornoEncaminhadoACartorio, "22-Entrada do Título em Cartório"},
    {24, toRetornoRegistroRecusado, "23-Entrada rejeitada por CEP Irregular"},
    {27, toRetornoComandoRecusado, "27-Baixa Rejeitada"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {30, toRetornoComandoRecusado, "30-Alteração de Outros Dados Rejeitados"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, toRetornoOutrasOcorrencias, "35-Desagendamento do débito automático"},
    {68, toRetornoOutrasOcorrencias, "68-Acerto dos dados do rateio de Crédito"},
    {69, toRetornoOutrasOcorrencias, "69-Cancelamento dos dados do rateio"},
    {99, toRetornoRegistroRecusado, ""},
};

// The table is searched by number, while the fallback keeps the code as the file had it: "24"
// finds its text, and "99", which the table lacks, becomes "99 - Outros motivos".
QString b237_motivo(const QString& codigo) {
    const QString texto = cnab::texto_motivo(b237_motivos, cnab::codigo_numerico(codigo));
    return texto.isEmpty() ? codigo + QStringLiteral(" - Outros motivos") : texto;
}

}  // namespace

bool TgbBanco237::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    // The line length decides the layout. 240 is a known length that this bank does not read, so
    // it gets its own message before the general refusal of other lengths.
    const auto tamanho = cnab::inicia_retorno(cobranca, retorno);
    if (tamanho == 240)
        throw ErroBoleto(QStringLiteral("A leitura de arquivo de retorno para o %1 não está está "
                                        "disponível para o layout laCNAB240")
                             .arg(b237_nome));
    if (tamanho != 400)
        cnab::recusa_tamanho(cobranca, tamanho);
    // Overwrites whatever layout was set before, so that the collection reflects the file actually
    // read.
    cobranca.LayoutArquivo = laCNAB400;
    return LerRetornoCNAB400(cobranca, retorno);
}

bool TgbBanco237::LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno) {
    // Fills one title from the header record and one detail record. It captures nothing and keeps
    // no state, so one record cannot influence the next.
    const auto detalhe = [](const cnab::Leitura& cab, const cnab::Leitura& r, TgbTitulo& t) {
        TgbCedente& ced = t.Cedente;
        cnab::le_cedente_400(cab, r, ced);
        // Positions count from 1 and include both ends: 22 to 24 is three characters.
        t.Carteira = r.texto(22, 24);
        ced.ContaBancaria.CodigoAgencia = r.texto(25, 29);
        ced.ContaBancaria.NumeroConta = r.texto(30, 36);
        ced.ContaBancaria.DigitoConta = r.texto(37, 37);
        t.NumeroDocumento = r.texto(38, 62);
        t.NossoNumero = r.texto(71, 81);
        // Must run before the credit date and the rejection reason are read, since both depend on
        // the title's TipoOcorrencia.
        cnab::le_ocorrencia_400(r, b237_ocorrencias, t);
        t.DataOcorrencia = r.data6(111, "Data da ocorrência", true);
        t.ValorDocumento = r.valor(153, 165, "Valor do título");
        t.ValorDespesaCobranca = r.valor(176, 188, "Despesas de cobrança");
        t.ValorOutrasDespesas = r.valor(189, 201, "Outras despesas");
        cnab::le_valores_400(r, t);
        t.DataCredito = r.data6_credito(296, "Data do crédito", t.TipoOcorrencia);
        // The reason code at 319-320 is looked up just for refused entries and commands; for other
        // occurrences this function leaves the field untouched.
        if (t.TipoOcorrencia == toRetornoRegistroRecusado ||
            t.TipoOcorrencia == toRetornoComandoRecusado)
            t.MotivoRejeicaoComando = b237_motivo(r.texto(319, 320));
    };
    return cnab::ler_retorno_400(cobranca, retorno,
                                 {QStringLiteral("237"), b237_nome, detalhe});
}

// Leading zeros are taken ("002" is 2); nine digits at the most, which no code comes near.
QString TgbBanco237::VerificaOcorrenciaOriginal(const QString& codigo) const {
    return cnab::texto_ocorrencia(b237_ocorrencias, codigo, 9);
}

QString TgbBanco237::VerificaMotivoRejeicaoComando(const QString& codigo) const {
    // Uses the same lookup as the return, fallback included, so an unknown code gives text here
    // too and not an empty string.
    return b237_motivo(codigo);
}

std::vector<OcorrenciaBanco> TgbBanco237::TabelaOcorrencias() const {
    // Listed for CNAB 400 alone, as the 240 layout is refused in both directions. Several bank
    // codes share one type, such as 9 and 10 for toRetornoBaixado, so a type cannot be turned back
    // into a single code.
    return cnab::tabela_ocorrencias(laCNAB400, b237_ocorrencias);
}

void registra_banco_237() {
    registra_classe_banco(QStringLiteral("TgbBanco237"),
                          [] { return std::make_unique<TgbBanco237>(); });
}

}  // namespace zx
