/*
 * Reads a collection return file in 240 or 400 columns and adds one title to cobranca.Titulos for
 * each title record. ler_retorno_001 chooses the reader by line length and stores the layout; the
 * reader checks the header, walks the lines and returns true only at a file trailer that is the
 * last useful line. In the 240 layout a title comes from a T segment and, when present, the U
 * segment right after it. The codes found in a title are turned into a kind and texts through
 * constant tables, and the same lookups can be called on their own. The expected bank code comes
 * from the caller's BancoRetorno001, and broken structure ends in an exception.
 */
#include "finance/boletos/banks/retorno001.h"

#include "finance/boletos/banks/leitura_cnab.h"

#include <QDate>
#include <QStringView>

#include <array>

namespace zx {

namespace {

// Each row holds the numeric code, the kind given to the title and the text shown to the user. A
// null text is allowed: code 36 still sets its kind, while its description comes out empty. The
// codes have gaps, so a row is found by its number and not by its position.
constexpr cnab::Ocorrencia r001_ocorrencias_240[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada rejeitada"},
    {4, toRetornoOutrasOcorrencias, "04-Transferencia de carteira/entrada"},
    {5, toRetornoOutrasOcorrencias, "05-Transferencia de carteira/baixa"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {9, toRetornoBaixado, "09-Baixa"},
    {11, toRetornoOutrasOcorrencias, "11-Titulos em carteira /em ser/"},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento,
     "12-Confirmação recebimento instrução de abatimento"},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
     "13-Confirmação recebimento instrução de cancelamento abatimento"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento,
     "14-Confirmação recebimento instrução alteração de vencimento"},
    {15, toRetornoOutrasOcorrencias, "15-Franco de pagamento"},
    {17, toRetornoLiquidado, "17-Liquidação após baixa ou liquidação título não registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar,
     "19-Confirmação de recebimento de instruções para protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação recebimento instrução de sustção/cancelamento de protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a cartorio"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de cartorio e manutenção em carteira"},
    {25, toRetornoProtestado, "25-Protestado e baixado /baixa por ter sido protestado/"},
    {26, toRetornoComandoRecusado, "26-Instrução rejeitada"},
    {27, toRetornoRecebimentoInstrucaoAlterarDados,
     "27-Confirmação do pedido de alteração de outros dados"},
    {28, toRetornoDebitoTarifas, "28-Manutenção de tarifas/custas"},
    {29, toRetornoOutrasOcorrencias, "29-Ocorrencias do sacado"},
    {30, toRetornoRegistroRecusado, "30-Alteração de dados rejeitada"},
    {36, toRetornoRecebimentoInstrucaoConcederDesconto, nullptr},
    {37, toRetornoRecebimentoInstrucaoCancelarDesconto, nullptr},
    {43, toRetornoProtestoOuSustacaoEstornado, nullptr},
    {44, toRetornoBaixaOuLiquidacaoEstornada, nullptr},
    {45, toRetornoDadosAlterados, nullptr},
};

// The kind follows the bank's own text of each code.
constexpr cnab::Ocorrencia r001_ocorrencias_400[] = {
    {2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {3, toRetornoComandoRecusado, "03-Comando recusado"},
    {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {7, toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {9, toRetornoBaixado, "09-Baixa de Título"},
    {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {19, toRetornoRecebimentoInstrucaoProtestar,
     "19-Confirmação de recebimento de instruções para protesto"},
    {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
    {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {23, toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
    {24, toRetornoRecebimentoInstrucaoSustarProtesto, "24-Sustar Protesto"},
    {25, toRetornoRecebimentoInstrucaoDispensarJuros, "25-Dispensar Juros"},
    {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
    {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
};

// Reason tables: each text begins with its two-digit code.
constexpr const char* r001_rejeicoes_240[] = {
    "01-Código do banco inválido",
    "02-Código do registro detalhe inválido",
    "03-Código do segmento inválido",
    "04-Código de movimento não permitido para carteira",
    "05-Código de movimento inválido",
    "06-Tipo/Número de inscrição do cedente inválidos",
    "07-Agência/Conta/DV inválido",
    "08-Nosso número inválido",
    "09-Nosso número duplicado",
    "10-Carteira inválida",
    "11-Forma de cadastramento do título inválido",
    "12-Tipo de documento inválido",
    "13-Identificação da emissão do bloqueto inválida",
    "14-Identificação da distribuição do bloqueto inválida",
    "15-Características da cobrança incompatíveis",
    "16-Data de vencimento inválida",
    "17-Data de vencimento anterior a data de emissão",
    "18-Vencimento fora do prazo de operação",
    "19-Títulos a cargo de bancos correspondendtes com vencimento inferiror a XX dias",
    "20-Valor do título inválido",
    "21-Espécie do título inválida",
    "22-Espécie do título não permitida para a carteira",
    "23-Aceite inválido",
    "24-Data da emissão inválida",
    "25-Data da emissão posterior a data de entrada",
    "26-Código de juros de mora inválido",
    "27-Valor/Taxa de juros de mora inválido",
    "28-Código do desconto inválido",
    "29-Valor do desconto maior ou igual ao valor do título",
    "30-Desconto a conceder não confere",
    "31-Concessão de desconto - Já existe desconto anterior",
    "32-Valor do IOF iválido",
    "33-Valor do abatimento inválido",
    "34-Valor do abatimento maior ou igual ao valor do título",
    "35-Valor a conceder não confere",
    "36-Concessão de abatimento - Já existe abatimento anterior",
    "37-Código para protesto inválido",
    "38-Prazo para protesto inválido",
    "39-Pedido de protesto não permitido para o título",
    "40-Título com ordem de protesto emitida",
    "41-Pedido de cancelamento/sustação para títulos sem instrução de protesto",
    "42-Código para Baixa/Devolução Inválido",
    "43-Prazo para baixa/devolução inválido",
    "44-Código da moeda inválido",
    "45-Nome do sacado não informado",
    "46-Tipo/Número de inscrição do sacado inválidos",
    "47-Endereco do sacado não informado",
    "48-CEP inválido",
    "49-CEP sem praça de cobrança (não localizado)",
    "50-CEP referente a um banco correspondente",
    "51-CEP incompatível com a Unidade da Federação",
    "52-Unidade da Federação inválida",
    "53-Tipo/Número de inscrição do Sacador/Avalista inválido",
    "54-Sacador/Avalista não informado",
    "55-Nosso número no banco correspondente não informado",
    "56-Código do banco correspondente não informado",
    "57-Código da multa inválido",
    "58-Data da multa inválida",
    "59-Valor/Percentual da multa inválido",
    "60-Movimento para título não cadastrado",
    "61-Alteração da agência cobradora/DV inválida",
    "62-Tipo de emissão inválido",
    "63-Entrada para título já cadastrada",
    "64-Número da linha inválido",
    "65-Código do banco para débido inválido",
    "66-Agência/Conta/DV para débito inválido",
    "67-Dados para débito incompatível com a identificação da emissão do bloqueto",
    "68-Débito automático agendado",
    "69-Débito não agendado - Erro nos dados da remessa",
    "70-Débito não agendado - Sacado não consta do cadastro de autorizante",
    "71-Débito não agendado - Cedente não autorizado pelo sacado",
    "72-Débito não agendado - Cedente não participa da modalidade débito automático",
    "73-Débito não agendado - Código de moeda diferente de Real (R$)",
    "74-Débito não agendado - Data de vencimento inválida",
    "75-Débito não agendado, conforme seu pedido, titulo não registrado",
    "76-Débito não agendado, Tipo/Número da inscrição do debitado, inválido",
    "77-Transferencia para desconto não permitida para carteira do título",
    "78-Data inferior ou igual ao vencimento para débito automático",
    "79-Data juros de mora inválida",
    "80-Data do desconto Inválida",
    "81-Tentativas de débito esgotadas - Baixado",
    "82-Tentativas de débito esgotadas - Pendente",
    "83-Limite excedido",
    "84-Número autorização inexistente",
    "85-Título com pagamento vinculado",
    "86-Seu número inválido",
    "88-Arquivo em duplicidade",
    "99-Contrato inexistente",
};

// Used only for occurrence 28 of the 240 layout, where the reason field lists charges instead of
// errors. The two digits at the start of each text are its lookup key as well as part of what the
// user reads.
constexpr const char* r001_tarifas_240[] = {
    "01-Tarifa de extrato de posição",
    "02-Tarifa de manutençaõ de título vencido",
    "03-Tarifa de sustação",
    "04-Tarifa de Protesto",
    "05-Tarifa de outras insturções",
    "06-Tarifa de outras ocorrencias",
    "07-Tarifa de envio de duplicata ao sacado",
    "08-Custas de protesto",
    "09-Custas de sustação de protestos",
    "10-Custas de cartório distribuidor",
    "11-Custas de edital",
    "12-Tarifa sobre devolução de título vencido",
    "13-Tarifa sobre registro cobrada na baixa/liquidação",
    "14-Tarifa sobre reapresentação automática",
    "15-Tarifa sobre rateio de crédito",
    "16-Tarifa sobre informações via fax",
    "17-Tarifa sobre prorrogação de vencimento",
    "18-Tarifa sobre alteração de abatimento/desconto",
    "19-Tarifa sobre arquivo mensal (em ser)",
    "20-Tarifa de emissão de bloquto pré-emitido pelo banco",
};

// Used for occurrences 6, 9 and 17 of the 240 layout, where the reason tells how the title was
// settled or written off.
constexpr const char* r001_liquidacoes_240[] = {
    "01-Por saldo",
    "02-Por Conta",
    "03-No próprio banco",
    "04-Compensação eletônica",
    "05-Compensação convencional",
    "06-Por meio eletônico",
    "07-Após feriado local",
    "08-Em cartório",
    "09-Comandada banco",
    "10-Comandada cliente arquivo",
    "11-Comandada cliente on-line",
    "12-Decurso prazo - Cliente",
    "13-Decurso prazo - Banco",
    "14-Protestado",
    "15-Título excluído",
};

// The single reason table of the 400 layout, applied whatever the occurrence is. Codes 67 to 79
// and 85 to 98 have no text, so they add nothing to a description.
constexpr const char* r001_motivos_400[] = {
    "01-Identificação inválida",
    "02-Variação da carteira inválida",
    "03-Valor dos juros por um dia inválido",
    "04-Valor do desconto inválido",
    "05-Espécie de título inválida para carteira",
    "06-Espécie de valor variável inválido",
    "07-Prefixo da agência usuária inválido",
    "08-Valor do título/apólice inválido",
    "09-Data de vencimento inválida",
    "10-Fora do prazo",
    "11-Inexistência de margem para desconto",
    "12-O Banco não tem agência na praça do sacado",
    "13-Razões cadastrais",
    "14-Sacado interligado com o sacador",
    "15-Título sacado contra orgão do Poder Público",
    "16-Título preenchido de forma irregular",
    "17-Título rasurado",
    "18-Endereço do sacado não localizado ou incompleto",
    "19-Código do cedente inválido",
    "20-Nome/endereco do cliente não informado /ECT/",
    "21-Carteira inválida",
    "22-Quantidade de valor variável inválida",
    "23-Faixa nosso número excedida",
    "24-Valor do abatimento inválido",
    "25-Novo número do título dado pelo cedente inválido",
    "26-Valor do IOF de seguro inválido",
    "27-Nome do sacado/cedente inválido ou não informado",
    "28-Data do novo vencimento inválida",
    "29-Endereco não informado",
    "30-Registro de título já liquidado",
    "31-Numero do bordero inválido",
    "32-Nome da pessoa autorizada inválido",
    "33-Nosso número já existente",
    "34-Numero da prestação do contrato inválido",
    "35-Percentual de desconto inválido",
    "36-Dias para fichamento de protesto inválido",
    "37-Data de emissão do título inválida",
    "38-Data do vencimento anterior a data da emissão do título",
    "39-Comando de alteração indevido para a carteira",
    "40-Tipo de moeda inválido",
    "41-Abatimento não permitido",
    "42-CEP do sacado inválido /ECT/",
    "43-Codigo de unidade variavel incompativel com a data emissão do título",
    "44-Dados para debito ao sacado inválidos",
    "45-Carteira",
    "46-Convenio encerrado",
    "47-Título tem valor diverso do informado",
    "48-Motivo de baixa inválido para a carteira",
    "49-Abatimento a cancelar não consta do título",
    "50-Comando incompativel com a carteira",
    "51-Codigo do convenente inválido",
    "52-Abatimento igual ou maior que o valor do título",
    "53-Título já se encontra situação pretendida",
    "54-Título fora do prazo admitido para a conta 1",
    "55-Novo vencimento fora dos limites da carteira",
    "56-Título não pertence ao convenente",
    "57-Variação incompativel com a carteira",
    "58-Impossivel a transferencia para a carteira indicada",
    "59-Título vencido em transferencia para a carteira 51",
    "60-Título com prazo superior a 179 dias em transferencia para carteira 51",
    "61-Título já foi fichado para protesto",
    "62-Alteração da situação de debito inválida para o codigo de responsabilidade",
    "63-DV do nosso número inválido",
    "64-Título não passivel de debito/baixa - situação anormal",
    "65-Título com ordem de não protestar-não pode ser encaminhado a cartorio",
    "66-Título/carne rejeitado",
    "80-Nosso número inválido",
    "81-Data para concessão do desconto inválida",
    "82-CEP do sacado inválido",
    "83-Carteira/variação não localizada no cedente",
    "84-Título não localizado na existencia",
    "99-Outros motivos",
};

// A reason table indexed by its two-digit code, built once from the texts.
using R001Textos = std::array<QString, 100>;

// Takes the table by reference to an array, so the compiler supplies its length and a new row
// needs no other change.
template <std::size_t N>
R001Textos r001_indexa(const char* const (&textos)[N]) {
    // Starts as 100 empty strings. An empty slot means that the code has no text, and slot 0 stays
    // empty because no table has a code 00.
    R001Textos indice;
    for (const char* texto : textos) {
        // Turns the two leading characters into the index: "20-..." gives 2 * 10 + 0 = 20. A row
        // must begin with two digits, or the index could fall outside the 100 slots; if two rows
        // shared a code, the later one would win.
        const int codigo = (texto[0] - '0') * 10 + (texto[1] - '0');
        indice[static_cast<std::size_t>(codigo)] = QString::fromUtf8(texto);
    }
    return indice;
}

const R001Textos& r001_tabela_rejeicoes_240() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The other three table functions work the same way.
    static const R001Textos t = r001_indexa(r001_rejeicoes_240);
    return t;
}
const R001Textos& r001_tabela_tarifas_240() {
    static const R001Textos t = r001_indexa(r001_tarifas_240);
    return t;
}
const R001Textos& r001_tabela_liquidacoes_240() {
    static const R001Textos t = r001_indexa(r001_liquidacoes_240);
    return t;
}
const R001Textos& r001_tabela_motivos_400() {
    static const R001Textos t = r001_indexa(r001_motivos_400);
    return t;
}

// Finds the table row for a code in the table of the given layout. The result points into a
// constant table, so the caller never frees it; it is null for a code that is not a number and for
// any layout other than these two.
const cnab::Ocorrencia* r001_ocorrencia(const QString& codigo, TLayoutArquivo layout) {
    const int n = cnab::codigo_numerico(codigo);
    if (n < 0) {
        return nullptr;
    }
    // The layout has to choose the table because the same number can mean different things: 20
    // confirms the halt of a protest in the 240 table and is an account debit in the 400 table.
    if (layout == laCNAB240) {
        return cnab::procura_ocorrencia(r001_ocorrencias_240, n);
    }
    if (layout == laCNAB400) {
        return cnab::procura_ocorrencia(r001_ocorrencias_400, n);
    }
    return nullptr;
}

using R001Registro = cnab::Leitura;

// Marked noreturn because the readers go on after the bank check as if the codes matched; control
// must not come back from here.
[[noreturn]] void r001_recusa_banco(const BancoRetorno001& banco) {
    cnab::recusa_banco(banco.codigo, banco.nome);
}

// Fills the two texts and the kind from the raw codes already in the title. OcorrenciaOriginal and
// MotivoRejeicaoComando must therefore be set first, and the layout must be the one the codes were
// read from.
void r001_descreve(TgbTitulo& titulo, TLayoutArquivo layout) {
    titulo.DescricaoOcorrenciaOriginal =
        descricao_ocorrencia_001(titulo.OcorrenciaOriginal, layout);
    titulo.TipoOcorrencia = tipo_ocorrencia_retorno_001(titulo.OcorrenciaOriginal, layout);
    titulo.DescricaoMotivoRejeicaoComando = descricao_motivo_rejeicao_001(
        titulo.OcorrenciaOriginal, titulo.MotivoRejeicaoComando, layout);
}

// Fills a title from a T segment. Column numbers here count from 1 and include both ends, as the
// layout does, whereas the linha.at() calls elsewhere count from 0.
void r001_le_segmento_t(const R001Registro& r, TgbTitulo& t) {
    t.OcorrenciaOriginal = r.texto(16, 17);
    // The own number comes back as it was registered: seventeen digits for a seven-digit
    // agreement (and bank 085), or eleven followed by their check digit, which is dropped.
    QString nosso = r.aparado(38, 57);
    // Twelve characters mean eleven digits and a check digit: "123456789012" becomes
    // "12345678901". Any other length, seventeen included, is kept whole.
    if (nosso.size() == 12) {
        nosso.chop(1);
    }
    t.NossoNumero = nosso;
    t.SeuNumero = r.aparado(59, 73);
    t.DataVencimento = r.data8(74, "Data de vencimento", true);
    t.ValorDocumento = r.valor(82, 96, "Valor nominal do título");
    t.Sacado.TipoInscricao = cnab::inscricao_retorno(r.texto(133, 133));
    t.Sacado.NumeroCPFCGC = r.texto(134, 148);
    t.Sacado.Nome = r.aparado(149, 188);
    t.ValorDespesaCobranca = r.valor(199, 213, "Valor da tarifa");
    // Ten columns, so up to five two-digit reason codes in one field.
    t.MotivoRejeicaoComando = r.aparado(214, 223);
    // Comes last because it reads the occurrence and reason stored above. It also sets
    // TipoOcorrencia, which the U segment depends on.
    r001_descreve(t, laCNAB240);
}

// Adds the amounts and dates of a U segment to a title that r001_le_segmento_t has already filled.
// It must run second, because it tests the kind that the T segment set.
void r001_le_segmento_u(const R001Registro& r, TgbTitulo& t) {
    t.ValorMoraJuros = r.valor(18, 32, "Juros/multa/encargos");
    t.ValorDesconto = r.valor(33, 47, "Valor do desconto");
    t.ValorAbatimento = r.valor(48, 62, "Valor do abatimento");
    t.ValorIOF = r.valor(63, 77, "Valor do IOF");
    t.ValorOutrasDespesas = r.valor(108, 122, "Outras despesas", true);
    t.ValorOutrosCreditos = r.valor(123, 137, "Outros créditos", true);
    cnab::le_pago_240(r, t);
    t.DataOcorrencia = r.data8(138, "Data da ocorrência");
    // The credit date is taken only for a settled title, which in the 240 table means codes 6 and
    // 17. For other occurrences these columns are not read, and the title keeps its initial credit
    // date.
    if (t.TipoOcorrencia == toRetornoLiquidado) {
        t.DataCredito = r.data8(146, "Data do crédito");
    }
}

// Gives the segment letter of a detail line, or a null character for any other line. The caller
// uses it to look ahead at a line whose length has not been checked yet, so the size test has to
// come before at(7) and at(13).
QChar r001_segmento(const QString& linha) {
    return linha.size() >= 14 && linha.at(7) == QLatin1Char('3') ? linha.at(13) : QChar();
}

// Splits a reason field into its two-digit codes and joins the text of each.
QString r001_descreve_motivos(const QString& motivo, const R001Textos& tabela) {
    QString codigos = motivo.trimmed();
    // An odd length is taken as a lost leading zero: "203" becomes "0203" and is read as 02 and
    // 03. Without this step the pairs would be cut at the wrong place.
    if (codigos.size() % 2 != 0) {
        codigos.prepend(QLatin1Char('0'));
    }
    QStringList textos;
    for (int i = 0; i + 1 < codigos.size(); i += 2) {
        const int n = cnab::codigo_numerico(QStringView(codigos).mid(i, 2));
        // Two digits give at most 99, which fits the 100 slots. The test n > 0 drops "00" filler
        // as well as pairs that are not numbers, and codes without a text are skipped silently.
        // With the 240 rejection table, "020800" gives the texts of 02 and 08 joined by "; ".
        if (n > 0 && !tabela[static_cast<std::size_t>(n)].isEmpty()) {
            textos << tabela[static_cast<std::size_t>(n)];
        }
    }
    return textos.join(QStringLiteral("; "));
}

}  // namespace

// Entry point for a file whose layout is not known yet. LayoutArquivo is set before the reader
// runs, so it already holds the detected layout if the reader throws.
bool ler_retorno_001(TgbCobranca& cobranca, const QStringList& linhas,
                     const BancoRetorno001& banco) {
    const auto tamanho = cnab::inicia_retorno(cobranca, linhas);
    if (tamanho == 240) {
        cobranca.LayoutArquivo = laCNAB240;
        return ler_retorno_cnab240_001(cobranca, linhas, banco);
    }
    if (tamanho == 400) {
        cobranca.LayoutArquivo = laCNAB400;
        return ler_retorno_cnab400_001(cobranca, linhas, banco);
    }
    // Reached for any other line length. Nothing is returned after this call, so it must not come
    // back.
    cnab::recusa_tamanho(cobranca, tamanho);
}

// Reads the 240-column layout. It checks the length of each line it reads and does not rely on
// ler_retorno_001 having run, but it does not set LayoutArquivo itself.
bool ler_retorno_cnab240_001(TgbCobranca& cobranca, const QStringList& linhas,
                             const BancoRetorno001& banco) {
    const int total = cnab::linhas_uteis(linhas);
    // The header is read with linhas.at(0) just below, so an empty file has to be stopped here.
    if (total == 0) {
        cnab::retorno_vazio();
    }
    // The length check must come before any column is read, since the fixed positions below exist
    // only in a full line.
    cnab::confere_tamanho(linhas.at(0), 1, 240);
    const R001Registro cabecalho(linhas.at(0), 1);
    // Column 143 must hold 2 for a return file. This is tested before the bank code, so a file of
    // the wrong kind is reported as such and not as one from another bank.
    if (cabecalho.em(143) != QLatin1Char('2')) {
        throw ErroBoleto(
            cobranca.NomeArquivo +
            QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    }
    if (cabecalho.texto(1, 3) != banco.codigo) {
        r001_recusa_banco(banco);
    }
    if (cabecalho.em(8) != QLatin1Char('0')) {
        throw ErroBoleto(
            QStringLiteral("Este não é um registro HEADER válido para arquivo de "
                           "retorno de cobrança com layout CNAB240"));
    }

    // The payee as the header gives it, put into every title.
    TgbCedente cedente;
    cedente.TipoInscricao = cnab::inscricao_retorno(cabecalho.texto(18, 18));
    cedente.NumeroCPFCGC = cabecalho.texto(19, 32);
    cedente.CodigoCedente = cabecalho.texto(33, 48);
    cedente.ContaBancaria.CodigoAgencia = cabecalho.texto(53, 57);
    cedente.ContaBancaria.DigitoAgencia = cabecalho.texto(58, 58);
    cedente.ContaBancaria.NumeroConta = cabecalho.texto(59, 70);
    cedente.ContaBancaria.DigitoConta = cabecalho.texto(71, 71);
    cedente.Nome = cabecalho.aparado(73, 102);
    // The bank is set from the header's own code, which by now is known to equal banco.codigo.
    cedente.ContaBancaria.Banco.DefineCodigo(cabecalho.texto(1, 3));
    cobranca.DataArquivo = cabecalho.data8(144, "Data de geração do arquivo");
    cobranca.NumeroArquivo =
        static_cast<int>(cabecalho.numero(158, 163, "Número sequencial do arquivo", true));

    const auto lote_de_cobranca = [&](int i) {
        return linhas.at(i).size() >= 11 && linhas.at(i).mid(8, 3) == QLatin1String("T01");
    };
    // Looks at the second line ahead of the loop, so a file with only a header, or with another
    // kind of batch first, gets this message and not one about a missing trailer.
    if (total < 2 || !lote_de_cobranca(1)) {
        throw ErroBoleto(QStringLiteral("Este não é um lote de retorno de cobrança"));
    }

    // The loop follows the nesting of the file. Type 1 opens a batch, type 3 needs an open one,
    // type 5 closes it, and type 9 needs it closed. Several batches may follow one another; types
    // 2 and 4 are passed over.
    bool lote_aberto = false;
    // lidos counts the T segments read. ignorada keeps the line number, counted from 1, of the
    // first detail skipped, with 0 for none; both go to the final check at the trailer.
    int lidos = 0, ignorada = 0;
    QString segmento_ignorado;
    for (int i = 1; i < total; ++i) {
        const QString& linha = linhas.at(i);
        // Done for each line before at(7) and at(13) are used. The index counts from 0, so i + 1
        // is the line number a user sees in an editor.
        cnab::confere_tamanho(linha, i + 1, 240);
        const QChar tipo = linha.at(7);
        if (tipo == QLatin1Char('1')) {
            if (lote_aberto) {
                throw ErroBoleto(QStringLiteral("Linha %1: novo lote antes do trailer do lote "
                                                "anterior")
                                     .arg(i + 1));
            }
            if (!lote_de_cobranca(i)) {
                throw ErroBoleto(QStringLiteral("Este não é um lote de retorno de cobrança"));
            }
            lote_aberto = true;
        } else if (tipo == QLatin1Char('3')) {
            if (!lote_aberto) {
                throw ErroBoleto(
                    QStringLiteral("Linha %1: registro de detalhe fora de um lote").arg(i + 1));
            }
            const QChar segmento = linha.at(13);
            // A U segment that follows its T is consumed together with it below, so one that
            // reaches this test has no title. In the order T, U, U the second U is refused, and so
            // is the U in T, Y, U.
            if (segmento == QLatin1Char('U')) {
                throw ErroBoleto(QStringLiteral("Linha %1: segmento U sem o segmento T do "
                                                "título na linha anterior")
                                     .arg(i + 1));
            }
            if (segmento != QLatin1Char('T')) {
                if (ignorada == 0) {
                    ignorada = i + 1;
                    segmento_ignorado = segmento;
                }
                continue;  // segments this reader does not use (Y and the like)
            }
            ++lidos;
            // Each detail starts from a fresh title: nothing carries over from the previous one.
            TgbTitulo titulo;
            // Each title gets its own copy of the payee read from the header.
            titulo.Cedente.Copia(cedente);
            r001_le_segmento_t(R001Registro(linha, i + 1), titulo);
            // Looks one line ahead for the matching U segment. A T segment with no U after it is
            // accepted and leaves the title with the T fields alone.
            if (i + 1 < total && r001_segmento(linhas.at(i + 1)) == QLatin1Char('U')) {
                // Moves past the U line so that the loop does not meet it again. The length check
                // then has to be repeated here, because the top of the loop will not see this
                // line.
                ++i;
                cnab::confere_tamanho(linhas.at(i), i + 1, 240);
                r001_le_segmento_u(R001Registro(linhas.at(i), i + 1), titulo);
            }
            // Added only after the U segment has been merged, because the list receives a copy and
            // later changes to titulo would not reach it.
            cobranca.Titulos.AdicionaCopia(titulo);
        } else if (tipo == QLatin1Char('5')) {
            if (!lote_aberto) {
                throw ErroBoleto(
                    QStringLiteral("Linha %1: trailer de lote sem o seu lote").arg(i + 1));
            }
            // Closing the batch lets a further type 1 line open a new one, or the file trailer end
            // the file.
            lote_aberto = false;
        } else if (tipo == QLatin1Char('9')) {
            if (lote_aberto) {
                throw ErroBoleto(
                    QStringLiteral("Linha %1: o lote termina sem o seu trailer").arg(i + 1));
            }
            if (i + 1 < total) {
                throw ErroBoleto(
                    QStringLiteral("Linha %1: registros após o trailer do arquivo").arg(i + 2));
            }
            // Runs only after the whole structure has been accepted. It receives the number of
            // titles read and the first skipped segment, so a file whose details were all passed
            // over can be told from one without details.
            cnab::confere_detalhes_lidos(lidos, ignorada, QStringLiteral("do segmento \"%1\"").arg(segmento_ignorado));
            return true;
        } else if (tipo != QLatin1Char('2') && tipo != QLatin1Char('4')) {
            throw ErroBoleto(
                QStringLiteral("Linha %1: tipo de registro inválido: \"%2\"").arg(i + 1).arg(tipo));
        }
    }
    // The loop ran out of lines without a type 9 record, so the file is cut short. As in
    // ler_retorno_001, no value is returned after this call.
    cnab::sem_trailer(total);
}

// Reads the 400-column layout, which has no batches and no segments: each type 1 line is one whole
// title, and type 9 ends the file.
bool ler_retorno_cnab400_001(TgbCobranca& cobranca, const QStringList& linhas,
                             const BancoRetorno001& banco) {
    const int total = cnab::linhas_uteis(linhas);
    if (total == 0) {
        cnab::retorno_vazio();
    }
    cnab::confere_tamanho(linhas.at(0), 1, 400);
    const R001Registro cabecalho(linhas.at(0), 1);
    // These 19 characters identify a collection return in this layout, so the test comes before
    // any other header field is used.
    if (cabecalho.texto(1, 19) != QLatin1String("02RETORNO01COBRANCA")) {
        throw ErroBoleto(
            cobranca.NomeArquivo +
            QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    }
    const QString codigo_banco = cabecalho.texto(77, 79);
    if (codigo_banco != banco.codigo) {
        r001_recusa_banco(banco);
    }
    cobranca.DataArquivo = cabecalho.data6(95, "Data de gravação do arquivo");
    cobranca.NumeroArquivo =
        static_cast<int>(cabecalho.numero(101, 107, "Número sequencial do arquivo", true));

    int lidos = 0, ignorada = 0;
    QString tipo_ignorado;
    for (int i = 1; i < total; ++i) {
        const QString& linha = linhas.at(i);
        cnab::confere_tamanho(linha, i + 1, 400);
        const QChar tipo = linha.at(0);
        if (tipo == QLatin1Char('9')) {
            if (i + 1 < total) {
                throw ErroBoleto(
                    QStringLiteral("Linha %1: registros após o trailer do arquivo").arg(i + 2));
            }
            cnab::confere_detalhes_lidos(lidos, ignorada, QStringLiteral("do tipo \"%1\"").arg(tipo_ignorado));
            return true;
        }
        // Records of other types are skipped and not refused. Only the first one is remembered,
        // with its line number and type, for the check at the trailer.
        if (tipo != QLatin1Char('1')) {
            if (ignorada == 0) {
                ignorada = i + 1;
                tipo_ignorado = tipo;
            }
            continue;
        }
        ++lidos;
        const R001Registro r(linha, i + 1);
        // A new title for each line, so a field that one record lacks cannot keep the value of the
        // record before.
        TgbTitulo t;
        cnab::le_cedente_400(cabecalho, r, t.Cedente);
        // Set after the shared payee reading, so the agency of this detail line is the one that
        // stays.
        t.Cedente.ContaBancaria.CodigoAgencia = r.texto(18, 21);
        t.Cedente.ContaBancaria.DigitoAgencia = r.texto(22, 22);
        t.SeuNumero = r.texto(38, 62);
        t.NossoNumero = r.texto(63, 73);
        t.MotivoRejeicaoComando = r.texto(81, 82);
        t.Carteira = r.texto(107, 108);
        t.OcorrenciaOriginal = r.texto(109, 110);
        // Needs the reason and the occurrence stored above. The wallet and the amounts play no
        // part in it.
        r001_descreve(t, laCNAB400);
        t.DataOcorrencia = r.data6(111, "Data da ocorrência");
        // The credit date starts out equal to the occurrence date for every title in this layout,
        // settled or not, unlike the 240 reader.
        t.DataCredito = t.DataOcorrencia;
        t.NumeroDocumento = r.texto(117, 126);
        t.ValorDocumento = r.valor(153, 165, "Valor do título");
        t.ValorDespesaCobranca = r.valor(189, 201, "Tarifa de cobrança");
        cnab::le_valores_400(r, t);
        t.Sacado.Nome = r.texto(347, 376);
        cobranca.Titulos.AdicionaCopia(t);
    }
    cnab::sem_trailer(total);
}

// Gives an empty text in two cases: the code is not in the table, or its row has no text, as with
// 36 in the 240 layout. The kind tells them apart when the row has a specific one.
QString descricao_ocorrencia_001(const QString& codigo, TLayoutArquivo layout) {
    const cnab::Ocorrencia* o = r001_ocorrencia(codigo, layout);
    return o && o->texto ? QString::fromUtf8(o->texto) : QString();
}

// Translates a reason field. In the 400 layout the occurrence is ignored, while in the 240 layout
// it selects the table, because the same reason number has several meanings.
QString descricao_motivo_rejeicao_001(const QString& ocorrencia, const QString& motivo,
                                      TLayoutArquivo layout) {
    if (layout == laCNAB400) {
        return r001_descreve_motivos(motivo, r001_tabela_motivos_400());
    }
    if (layout != laCNAB240) {
        return {};
    }
    // Reason "01" shows why the occurrence matters: it reads "01-Código do banco inválido" under
    // 03, "01-Tarifa de extrato de posição" under 28 and "01-Por saldo" under 06. An occurrence
    // outside these groups, or one that is not a number, gives an empty text.
    switch (cnab::codigo_numerico(ocorrencia)) {
        case 2:
        case 3:
        case 26:
        case 30:
            return r001_descreve_motivos(motivo, r001_tabela_rejeicoes_240());
        case 28:
            return r001_descreve_motivos(motivo, r001_tabela_tarifas_240());
        case 6:
        case 9:
        case 17:
            return r001_descreve_motivos(motivo, r001_tabela_liquidacoes_240());
        default:
            return {};
    }
}

// An unknown code is not an error: it becomes toRetornoOutrasOcorrencias and the title is still
// read. Some listed codes, such as 4 in the 240 table, have that same kind, so the kind alone does
// not prove a code unknown.
TTipoOcorrencia tipo_ocorrencia_retorno_001(const QString& codigo, TLayoutArquivo layout) {
    const cnab::Ocorrencia* o = r001_ocorrencia(codigo, layout);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

// Lists the occurrences of both layouts, the 240 rows first. A number found in both, such as 20,
// appears once for each layout, so a caller has to look at the layout too. The rows come from the
// tables the readers use, so a new row serves both.
std::vector<OcorrenciaBanco> tabela_ocorrencias_001() {
    std::vector<OcorrenciaBanco> tabela = cnab::tabela_ocorrencias(laCNAB240, r001_ocorrencias_240);
    const auto cnab400 = cnab::tabela_ocorrencias(laCNAB400, r001_ocorrencias_400);
    tabela.insert(tabela.end(), cnab400.begin(), cnab400.end());
    return tabela;
}

}  // namespace zx
