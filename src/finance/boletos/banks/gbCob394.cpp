/*
 * Describes bank 394 as data and leaves the work to cnab745::Banco. Two tables translate codes,
 * one from the library's commands to the bank's remittance codes, the other from the bank's return
 * codes to the library's kinds and texts. b394_leiaute ties them to the column widths and switches
 * of this bank, and the constructor hands that layout to the base class. A change in the bank's
 * codes or columns is therefore made in the constants, not in a method.
 */
#include "finance/boletos/banks/gbCob394.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

namespace {

// Remittance codes and return codes are separate numberings that share digits. "02" sent asks for
// a write-off, while 2 received confirms an entry; "06" sent changes a due date, while 6 received
// is a payment; "10" sent cancels a protest instruction, while 10 received is a write-off. A code
// must therefore be looked up in the table for its own direction.
constexpr cnab745::CodigoRemessa b394_remessa[] = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaConcederDesconto, "18"},
    {toRemessaCancelarDesconto, "19"},
};

// The kind of each code follows the bank's own text. From code 49 on the bank numbers its texts
// apart from the codes ("47-Pedido de baixa acatado" is code 49), as it sends them.
constexpr cnab::Ocorrencia b394_retorno[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "03-Transação rejeitada"},
    // A wallet transfer moves the title, it neither registers nor writes it off.
    {4, toRetornoAlteracaoDadosNovaEntrada, "04-Transf. de carteira (entrada)"},
    {5, toRetornoAlteracaoDadosBaixa, "05-Transf. de carteira (Baixa)"},
    {6, toRetornoLiquidado, "06-Liquidação normal"},
    {7, toRetornoLiquidadoPorConta, "07-Liquidação por conta"},
    {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por saldo"},
    {9, toRetornoBaixado, "09-Baixa automática"},
    {10, toRetornoBaixado, "10-Baixa por instrução"},
    {11, toRetornoTituloEmSer, "11-Em ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento alterado"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em cartório"},
    {16, toRetornoLiquidado, "16-Liquidação por compensação"},
    {17, toRetornoLiquidado, "17-Outras liquidações"},
    {18, toRetornoJurosDispensados, "18-Juros dispensados"},
    {19, toRetornoDebitoTarifas, "19-Tarifas bancárias"},
    {20, toRetornoBaixado, "20-Outras baixas"},
    {21, toRetornoLiquidadoSemRegistro, "21-Liquidação - baixado / devolvido"},
    {22, toRetornoAlteracaoDadosNovaEntrada, "22-Entrada por transferência"},
    {23, toRetornoDadosAlterados, "23-Campo especial alterado"},
    {24, toRetornoOutrasOcorrencias, "24-Confirmação recebimento instrução não protestar"},
    {25, toRetornoEncaminhadoACartorio, "25-Enviado para cartório"},
    {26, toRetornoProtestoSustado, "26-Protesto sustado"},
    {27, toRetornoComandoRecusado, "27-Protesto não sustado"},
    {28, toRetornoEncaminhadoACartorio, "28-Protesto devolvido para cartório"},
    {29, toRetornoDebitoCustasAntecipadas, "29-Débito custas cartoriais"},
    {30, toRetornoAlteracaoDadosBaixa, "30-Baixa por transferência"},
    {31, toRetornoRecebimentoInstrucaoSustarProtesto, "31-Entrada de sustação de protesto"},
    {32, toRetornoRecebimentoInstrucaoProtestar, "32-Instrução de protesto acatada"},
    {33, toRetornoRecebimentoInstrucaoProtestar, "33-Entrada de pedido de protesto"},
    {34, toRetornoOutrasOcorrencias, "34-Emissão de carta de protesto"},
    {35, toRetornoProtestoOuSustacaoEstornado, "35-Cancelamento de protesto"},
    {36, toRetornoRecebimentoInstrucaoProtestar,
     "36-Confirmação de recebimento de instrução protestar"},
    {37, toRetornoRecebimentoInstrucaoSustarProtesto,
     "37-Confirmação de recebimento de instrução sustar protesto e baixar o título"},
    {38, toRetornoRecebimentoInstrucaoSustarProtesto,
     "38-Confirmação de recebimento de instrução sustar protesto"},
    {39, toRetornoDescontoConcedido, "39-Desconto concedido"},
    {40, toRetornoDescontoCancelado, "40-Desconto cancelado"},
    {41, toRetornoProtestado, "41-Protesto efetivado"},
    {42, toRetornoLiquidadoParcialmente, "42-Liquidação parcial"},
    {43, toRetornoDebitoTarifas, "43-Outras tarifas"},
    {44, toRetornoLiquidadoEmCartorio, "44-Pagamento de título protestado"},
    {45, toRetornoBaixado, "45-Baixa por liquidação"},
    {46, toRetornoBaixaPorProtesto, "46-Baixa por ter sido protestado"},
    {49, toRetornoRecebimentoInstrucaoBaixar, "47-Pedido de baixa acatado"},
    {50, toRetornoComandoRecusado, "48-Pedido de baixa rejeitado"},
    {51, toRetornoComandoRecusado, "49-Pedido de alteração rejeitado"},
    {52, toRetornoRecebimentoInstrucaoAlterarDados, "50-Pedido de alteração acatada"},
    {53, toRetornoDadosAlterados, "51-Prazo de devolução alterado"},
    {54, toRetornoDadosAlterados, "52-Alteração com reemissão de bloquete confirmada"},
    {55, toRetornoDadosAlterados, "53-Alteração da opção de protesto para devolução confirmada"},
    {56, toRetornoDadosAlterados, "54-Alteração da opção de devolução para protesto confirmada"},
    {86, toRetornoLiquidado, "55-Pagamento"},
    {87, toRetornoLiquidadoParcialmente, "56-Cobrança parcial"},
    {88, toRetornoLiquidadoSemRegistro, "57-Pagamento após a baixa"},
    {98, toRetornoLiquidadoParcialmente, "58-Amortizações"},
    {99, toRetornoOutrasOcorrencias, "59-Outros"},
};

// Designated initialisers have to follow the order in which cnab745::Leiaute declares its fields,
// so a new entry goes in its declared place, not at the end. Both tables must stand above this
// point because it refers to them. The layout and the tables are constants with static storage, so
// they outlive every bank object built from them. The own number is 14 wide here, against 10 in
// bank 389's records, and the two blanks in detalhe_392_393 match the two columns in its name, so
// that text must keep its length.
constexpr cnab745::Leiaute b394_leiaute{
    .codigo = QLatin1StringView("394"),
    .nome = QLatin1StringView("BMC"),
    .ocorrencias_remessa = b394_remessa,
    .ocorrencias_retorno = b394_retorno,
    .largura_nosso_numero = 14,
    .preenche_77_107 = QLatin1Char(' '),
    .detalhe_392_393 = QLatin1StringView("  "),
    .numero_arquivo = true,
    .digito_conta_173 = true,
    .outros_creditos = true,
    // The bank writes the reasons of a refusal in its own words.
    .largura_motivos = 50,
    .motivos = {},
};

}  // namespace

// The layout is fixed when the object is built and is the same for every instance. The base class
// is constructed first, which is safe for the layout because a constexpr object needs no start-up
// code and is ready before any constructor runs.
TgbBanco394::TgbBanco394() : cnab745::Banco(b394_leiaute) {}

// The list is written by hand and the compiler does not compare it with the methods. An operation
// added to or dropped from the bank needs its string added or dropped here. TabelaOcorrencias and
// the like do not appear unless named.
QStringList TgbBanco394::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

// Nothing in this source calls the function by itself, so the bank is registered when start-up
// code calls it. The string is the name the class is registered under and must stay the same as
// long as callers use it. Each call of the lambda builds a new object and passes its ownership out
// through the unique_ptr.
void registra_banco_394() {
    registra_classe_banco(QStringLiteral("TgbBanco394"),
                          [] { return std::make_unique<TgbBanco394>(); });
}

}  // namespace zx
