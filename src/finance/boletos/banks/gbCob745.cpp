/*
 * Describes bank 745 as three tables and one layout record, and leaves the work to code shared in
 * the cnab745 namespace. The constructor hands the record to the base class, and the methods here
 * pass leiaute_ to the shared functions that write, read or look up a text. A new command,
 * occurrence or rejection reason is therefore a new table row, not a change of method.
 */
#include "finance/boletos/banks/gbCob745.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

namespace {

// These rows decide which commands the bank accepts: a write-off, for one, has no row and is
// refused. The codes are text so that the leading zero survives.
constexpr cnab745::CodigoRemessa b745_remessa[] = {
    {toRemessaRegistrar, "01"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaProtestar, "09"},
};

// The kind of each code follows the bank's own text; a code without a text is another occurrence.
constexpr cnab::Ocorrencia b745_retorno[] = {
    {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, toRetornoRegistroRecusado, "03-TRANSAÇÃO REJEITADA"},
    {6, toRetornoLiquidado, "06-LIQUIDAÇÃO/PAGAMENTO"},
    {10, toRetornoBaixado, "10-BAIXA"},
    {11, toRetornoTituloEmSer, "11-Em Ser (a vencer)"},
    {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {15, toRetornoLiquidadoEmCartorio, "15-PAGO EM CARTÓRIO"},
    {23, toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {34, toRetornoRetiradoDeCartorio, "34-TÍTULO RETIRADO DE CARTÓRIO"},
    {51, toRetornoCustasCartorioDistribuidor, "51-CUSTO DE DISTRIBUIÇÃO"},
    {52, toRetornoDespesasProtesto, "52-CUSTO DE PROTESTO"},
    {53, toRetornoDespesasSustacaoProtesto, "53-CUSTO DE SUSTAÇÃO"},
};

// Each text already begins with its own code, so a caller should not put the code in front again.
// The numbering has gaps: 17 and 51, for example, have no row and so no text.
constexpr cnab::Motivo b745_motivos[] = {
    {16, "16-Id.registro de dados diferente de 1 (pos 1)"},
    {22, "22-Número bancário inválido (pos 63)"},
    {24, "24-Código de carteira inválido (pos 108)"},
    {25, "25-Id.ocorrência inválido (pos.109)"},
    {26, "26-Seu número inválido (pos 111)"},
    {27, "27-Data de vencimento inválida (pos 121)"},
    {28, "28-Valor do título inválido (pos 127)"},
    {29, "29-Banco cobrador inválido (pos 140)"},
    {31, "31-Espécie de título inválida (pos 148)"},
    {32, "32-Código de aceite diferente de N (pos 150)"},
    {33, "33-Data de emissão inválida (pos 151)"},
    {34, "34-Código de instrução inválido (pos 157)"},
    {41, "41-Id.inscrição sacado inválida (pos 219)"},
    {43, "43-Falta nome do sacado (pos 235)"},
    {44, "44-Falta endereço do sacado (pos 275)"},
    {46, "46-Cep inválido (pos 330)"},
    {47, "47-Falta Cidade do sacado (pos 335)"},
    {48, "48-Falta sigla da UF do sacado (pos 350)"},
    {49, "49-Sigla UF incompatível com o CEP"},
    {50, "50-Número de seq. de dados inválida (pos 395)"},
    {52, "52-Id.de trailler diferente de 9"},
    {53, "53-Erro de sequência do trailler (pos 395)"},
    {57, "57-Carteira incompatível (pos 108)"},
    {58, "58-Dias de instrução inválidos (pos 159)"},
    {62, "62-Valor do desconto maior que o valor do título"},
    {63, "63-Data do desconto inválida na inclusão"},
    {68, "68-Alteração inválida (título caucionado)"},
    {69, "69-Data desconto inválida na alteração"},
    {71, "71-Alteração para título não cadastrado"},
    {74, "74-Alteração para título já baixado"},
    {75, "75-Alteração para título já pago"},
    {76, "76-Instrução para protesto de título já em cartório"},
    {78, "78-Alteração de vencimento inválida"},
    {79, "79-Alteração para desc.por antecipação inválida"},
    {80, "80-Data de instrução de desconto inválida"},
    {81, "81-Inclusão de título já cadastrado"},
    {84, "84-Conta informada inválida"},
    {89, "89-Tipo de moeda inválida (pos 394)"},
    {90, "90-Prorrogação não permitida"},
    {91, "91-Data para pagto. sem juros inválida (pos 386)"},
    {93, "93-Alteração para título já protestado"},
    {94, "94-Abatimento maior que o valor líquido (pos 206)"},
    {95, "95-Vencimento não informado na alteração"},
    {96, "96-Alteração com vencimento menor que o atual"},
    {97, "97-Falta data de desconto em alteração desta data. Mantendo o vencimento original"},
};

// The tables have to stand above this record because it refers to them. The named members must
// follow the order in which Leiaute declares them, or the code does not compile. A reason field of
// 20 columns holds ten codes of two characters, so the width has to stay even.
constexpr cnab745::Leiaute b745_leiaute{
    .codigo = QLatin1StringView("745"),
    .nome = QLatin1StringView("CITIBANK"),
    .ocorrencias_remessa = b745_remessa,
    .ocorrencias_retorno = b745_retorno,
    .largura_nosso_numero = 12,
    .preenche_77_107 = QLatin1Char('0'),
    .detalhe_392_393 = QLatin1StringView("00"),
    .numero_arquivo = false,
    .digito_conta_173 = false,
    .outros_creditos = false,
    .largura_motivos = 20,
    .motivos = b745_motivos,
};

}  // namespace

// The record lives as long as the program, so it outlasts any bank object built from it.
TgbBanco745::TgbBanco745() : cnab745::Banco(b745_leiaute) {}

QStringList TgbBanco745::OperacoesPublicadas() const {
    // The first five names and LerRetorno are not defined in this class but come from the base;
    // the other four are defined below. A renamed method needs its string changed too.
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("GerarRemessaCNAB400"),
            QStringLiteral("LerRetorno"),
            QStringLiteral("LerRetornoCNAB400"),
            QStringLiteral("VerificaOcorrenciaOriginal"),
            QStringLiteral("VerificaMotivoRejeicaoComando")};
}

bool TgbBanco745::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // The answer and any error of the shared writer reach the caller unchanged.
    return cnab745::gera_remessa_400(leiaute_, cobranca, remessa);
}

// Kinds come from this bank's own rows and cannot be borrowed from another bank: code 10 is a
// write-off here but a refused command for bank 479.
bool TgbBanco745::LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno) {
    return cnab745::le_retorno_400(leiaute_, cobranca, retorno);
}

// "02" gives "02-ENTRADA CONFIRMADA", while "09", which has no row, gives an empty text.
QString TgbBanco745::VerificaOcorrenciaOriginal(const QString& codigo) const {
    return cnab745::descricao_ocorrencia(leiaute_, codigo);
}

// Takes the whole reason field, not a single code: in one that starts with 162417, the pairs 16
// and 24 give their texts and 17 adds nothing.
QString TgbBanco745::VerificaMotivoRejeicaoComando(const QString& motivos) const {
    return cnab745::descricao_motivos(leiaute_, motivos);
}

void registra_banco_745() {
    // The factory builds a new object at each call, and the caller owns it through the unique_ptr.
    registra_classe_banco(QStringLiteral("TgbBanco745"),
                          [] { return std::make_unique<TgbBanco745>(); });
}

}  // namespace zx
