/*
 * Builds the boleto fields and the CNAB 400 remittance of bank 291 and reads its return.
 * TgbBoletoBcn holds the boleto rules, and remessa291::gera_remessa_400 writes the file from a
 * Leiaute, whose callbacks fill the stretches of a record that depend on the bank. TgbBanco291
 * passes leiaute_291 to that generator and b291_retorno to retorno291::ler_retorno. Control thus
 * runs from the class into common code and back into the callbacks. Each callback has to fill its
 * stretch to the exact width, because the columns of the fields after it depend on it.
 */
#include "finance/boletos/banks/gbCob291.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"
#include "finance/boletos/banks/retorno_291_320_353.h"

#include <array>

namespace zx {

namespace {

const QString b291_codigo = QStringLiteral("291");
// The name for messages and for GetNomeBanco. The name written into the file is a separate entry
// of the Leiaute, even though both read BCN for this bank.
const QString b291_nome = QStringLiteral("BCN");

// Pads with zeros on the left: "12" in 3 places gives "012".
QString b291_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// Indexed by TEspecieDocumento, so the texts must stay in the order of the enum, with edWarrant
// last. A text too many does not compile, but a missing one leaves a null pointer at the end, and
// two swapped texts only show up as a wrong name in the message of b291_especie.
constexpr std::array<const char*, edWarrant + 1> b291_nomes_especie = {
    "Aluguel",
    "Apólice de seguro",
    "Cheque",
    "Contrato",
    "Contribuição confederativa",
    "Cosseguros",
    "Dívida ativa de estado",
    "Dívida ativa de município",
    "Dívida ativa da União",
    "Duplicata mercantil",
    "Duplicata mercantil por indicação",
    "Duplicata rural",
    "Duplicata de serviço",
    "Duplicata de serviço por indicação",
    "Fatura",
    "Letra de câmbio",
    "Mensalidade escolar",
    "Nota de crédito comercial",
    "Nota de crédito à exportação",
    "Nota de crédito industrial",
    "Nota de crédito rural",
    "Nota de débito",
    "Nota promissória",
    "Nota promissória rural",
    "Nota de seguro",
    "Outros",
    "Parcela de consórcio",
    "Recibo",
    "Triplicata mercantil",
    "Triplicata de serviço",
    "Warrant"};

// Searches the table of the layout passed in, so what can be sent depends on the bank and not on
// this function.
QString b291_ocorrencia(const TgbTitulo& t, const remessa291::Leiaute& b) {
    for (const remessa291::CodigoOcorrencia& o : b.ocorrencias)
        if (o.tipo == t.TipoOcorrencia)
            return QLatin1String(o.codigo);
    // This call has to throw: no return follows it, and coming back from it would run off the end
    // of a function that owes a QString.
    cnab::recusa_ocorrencia(t);
}

// Tries three things in order: the code of the kind itself, the layout's general code, and finally
// a refusal.
QString b291_especie(const TgbTitulo& t, const remessa291::Leiaute& b) {
    for (const remessa291::CodigoEspecie& e : b.especies)
        if (e.especie == t.EspecieDocumento)
            return QLatin1String(e.codigo);
    // A null especie_outros means that the layout has no general code. Bank 291 sets "07", so an
    // unlisted kind such as edWarrant goes out as "07" and the throw below is not reached for it.
    if (b.especie_outros)
        return QLatin1String(b.especie_outros);
    throw ErroBoleto(
        QStringLiteral("Espécie de documento sem código no banco %1 - %2: %3 - Nosso número: %4")
            .arg(b.codigo_banco, b.nome_banco,
                 QString::fromUtf8(b291_nomes_especie.at(t.EspecieDocumento)), t.NossoNumero));
}

// Payee, account and file date come from the first title and stand for the whole file; the date is
// that title's DataProcessamento, not the cobranca's DataArquivo. The fixed fields leave two
// stretches to the layout, 27-46 and 101-394, and the sequence number closes the record at
// 395-400.
QString b291_cabecalho(const TgbCobranca& cob, const TgbTitulo& primeiro,
                       const remessa291::Leiaute& b) {
    cnab::Registro r(400);
    r.fixo(QLatin1StringView("01REMESSA01")).txt(QStringLiteral("COBRANCA"), 15);
    // Must write exactly 20 characters: 11 + 15 come before it, and the payee's name has to begin
    // at column 47.
    b.conta_cabecalho(r, primeiro);
    r.txt(primeiro.Cedente.Nome, 30)
        .num(primeiro.Cedente.ContaBancaria.Banco.Codigo(), 3)
        .txt(b.nome_no_arquivo, 15)
        .campos(cnab::data_remessa(primeiro.DataProcessamento, true));
    // Must write exactly 294 characters, from the end of the date at column 100 up to 394.
    b.fim_cabecalho(r, cob);
    return r.fixo(QLatin1StringView("000001")).texto();
}

// Writes one title as one 400-character record. The layout fills columns 18-37 and 63-107, and its
// fim_detalhe the three at 392-394; everything else has the same place for each bank that uses
// this function.
QString b291_detalhe(const TgbTitulo& t, int sequencia, const remessa291::Leiaute& b) {
    const TgbEndereco& end = t.Sacado.Endereco;
    // Both lookups can refuse the title, so they run before the record is begun.
    const QString ocorrencia = b291_ocorrencia(t, b);
    const QString especie = b291_especie(t, b);
    cnab::Registro r(400);
    r.fixo(QLatin1StringView("1"))
        .campos(cnab::tipo_inscricao_400(t.Cedente.TipoInscricao))
        .num(t.Cedente.NumeroCPFCGC, 14);
    // Must write exactly 20 characters, so that SeuNumero falls on 38-62.
    b.conta_detalhe(r, t);
    r.txt(t.SeuNumero, 25);
    // Must write exactly 45 characters, so that the wallet falls on column 108 and the occurrence
    // on 109-110.
    b.nosso_numero_detalhe(r, t);
    return r.txt(t.Carteira, 1)
        .campos(ocorrencia)
        .txt(t.NumeroDocumento, 10)
        .campos(cnab::data_remessa(t.DataVencimento, true))
        .campos(cnab::valor_remessa(t, t.ValorDocumento, 13))
        .num(t.Cedente.ContaBancaria.Banco.Codigo(), 3)
        .zeros(5)
        .campos(especie)
        .fixo(t.AceiteDocumento == adSim ? QLatin1StringView("A") : QLatin1StringView("N"))
        .campos(cnab::data_remessa(t.DataDocumento, true))
        .fixo(QLatin1StringView("0000"))
        .campos(cnab::valor_remessa(t, t.ValorMoraJuros, 13))
        .campos(cnab::data_remessa(t.DataDesconto, true))
        .campos(cnab::valor_remessa(t, t.ValorDesconto, 13))
        .campos(cnab::valor_remessa(t, t.ValorIOF, 13))
        .campos(cnab::valor_remessa(t, t.ValorAbatimento, 13))
        .campos(cnab::tipo_inscricao_400(t.Sacado.TipoInscricao))
        .num(t.Sacado.NumeroCPFCGC, 14)
        .txt(t.Sacado.Nome, 40)
        .endereco_400(end)
        .brancos(40)
        .fixo(b.fim_detalhe)
        .num(sequencia, 6)
        .texto();
}

// The two forms of the trailer have the same length: 6 + 13 + 374 places with totals and 393
// blanks without them, each between the leading "9" and the sequence number.
QString b291_trailer(int titulos, std::int64_t total, const remessa291::Leiaute& b) {
    cnab::Registro r(400);
    r.fixo(QLatin1StringView("9"));
    if (b.trailer_com_totais) {
        const QString soma = QString::number(total);
        // total is in centavos, so 13 digits reach 9999999999999, which is the limit quoted in the
        // message. The check applies only to layouts that write the sum.
        if (soma.size() > 13)
            throw ErroBoleto(
                QStringLiteral(
                    "Total dos títulos maior que 99.999.999.999,99 em remessa do banco %1 - %2")
                    .arg(b.codigo_banco, b.nome_banco));
        r.num(titulos, 6).num(soma, 13).zeros(374);
    } else {
        r.brancos(393);
    }
    // Header and trailer count as records too: a file with 3 titles ends in 000005.
    return r.num(titulos + 2, 6).texto();
}

// Bank 291's tables, which 033 writes too.
constexpr remessa291::CodigoOcorrencia b291_ocorrencias_remessa[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaProtestar, "09"},
};
// Just two kinds have a row. In leiaute_291 the general code is also "07", so an unlisted kind and
// edOutros look the same in the file.
constexpr remessa291::CodigoEspecie b291_especies[] = {{edDuplicataMercantil, "01"},
                                                       {edOutros, "07"}};

// What BCN's return texts say, each with the kind it is.
constexpr cnab::Ocorrencia b291_ocorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, toRetornoBaixado, "09-Baixado Automaticamente (Condição de cadastro)"},
    {10, toRetornoBaixado, "10-Baixado conf. Instrução"},
    {11, toRetornoTituloEmSer, "11-Títulos em Ser (posição mensal da carteira)"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento alterado"},
    {15, toRetornoProtestado, "15-Protesto confirmado"},
    {20, toRetornoProtestoSustado, "20-Sustação de protesto confirmada"},
    {28, toRetornoCustasCartorioDistribuidor, "28-Debito de Custas Cartorárias"},
    {30, toRetornoComandoRecusado, "30-Alteração de outros dados rejeitados"},
    {33, toRetornoDadosAlterados, "33-Confirmação de Pedido de Alteração de  outros dados"},
    {52, toRetornoComandoRecusado, "52-Pedido de baixa rejeitado"},
    {54, toRetornoComandoRecusado, "54-Instrução de abatimento rejeitada"},
    {55, toRetornoComandoRecusado, "55-Cancelamento de abatimento rejeitado"},
    {56, toRetornoComandoRecusado, "56-Alteração de vencimento rejeitada"},
    {59, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "59-Protesto rejeitado"},
    {68, toRetornoComandoRecusado, "68-Sustação de protesto rejeitado"},
    {69, toRetornoOutrasOcorrencias, "69-Instrução em processamento"},
    // the title moves to another portfolio of the bank: still open, neither paid nor written off
    {90, toRetornoOutrasOcorrencias, "90-Transferência de Carteira"},
    {91, toRetornoProtestado, "91-Título Protestado"},
};

// The bank's list as it is: the entries of 10 and 48 also carry the words of 11 and 49, which
// have none of their own.
constexpr cnab::Motivo b291_motivos[] = {
    {1, "01-Código do banco inválido"},
    {2, "02-Código do registro detalhe inválido"},
    {3, "03-Data da remessa inválida"},
    {4, "04-Agência/conta/dígito inválido"},
    {5, "05-Código da carteira inválido"},
    {6, "06-Nosso número inválido"},
    {7, "07-Data de vencimento inválido"},
    {8, "08-Valor do título inválido"},
    {9, "09-Espécie de título inválido"},
    {10, "10-Data de emissão inválida 11 Código de aceite inválido"},
    {12, "12-Valor do desconto inválido"},
    {13, "13-Data de desconto inválida"},
    {14, "14-CEP inválido"},
    {15, "15-Instrução 1 inválida"},
    {16, "16-Instrução 2 inválida"},
    {17, "17-Taxa de juro inválida"},
    {18, "18-Valor da mora inválido"},
    {19, "19-Nome do sacado inválido"},
    {20, "20-Endereço do sacado inválido"},
    {21, "21-Cidade do sacado inválido"},
    {22, "22-Bairro do sacado inválido"},
    {23, "23-Estado do sacado inválido"},
    {24, "24-Tipo de inscrição do sacado inválido"},
    {25, "25-Tipo de fita remessa inválida"},
    {26, "26-Tipo de moeda inválida"},
    {27, "27-Valor do IOF inválido"},
    {28, "28-Agência cobradora inválida"},
    {29, "29-Razão controle inválido"},
    {30, "30-Responsabilidade inválida"},
    {31, "31-Inscrição do Cedente inválido"},
    {32, "32-CGC do Cedente inválido"},
    {33, "33-Controle da empresa inválido"},
    {34, "34-Praça cobradora inválida"},
    {35, "35-Valor do abatimento inválido"},
    {36, "36-Sequência do registro inválido"},
    {37, "37-Data do vencimento inválido"},
    {38, "38-Espécie de título inválido para cheque"},
    {39, "39-Custódia/Caução de cheque bloqueado"},
    {40, "40-Cheque com tipo de cobrança inválido"},
    {42, "42-Instrução especial inválida"},
    {43, "43-Taxa de juro inválido p/ Banco. Correspondente"},
    {44, "44-Mora inválido p/ Banco. Correspondente"},
    {45, "45-Sacador/avalista invalido para Banco Correspondente"},
    {46, "46-Instrução especial inválida para Banco Correspondente"},
    {47, "47-Espécie de título inválido para Banco Correspondente"},
    {48, "48-CEP não cadastrado 49 Cedente - Conta Garantida - ECC"},
    {50, "50-Número de Título Inválido para Cliente Pré-impresso"},
    {51, "51-Registro de entrada em duplicidade"},
    {52, "52-Moeda não identificada"},
    {53, "53-CPF/CGC do sacado sem correspondente no BCNPag"},
    {54, "54-Registro com caracter minúsculo - Reg. Aceito"},
    {55, "55-Seu número  com caracter não EBCDIC - Reg. Aceito"},
    {56, "56-Nome do Sacado com caracter não EBCDIC - Reg. Aceito"},
    {57, "57-Endereço do sacado com caracter não EBCDIC - Reg. Aceito"},
    {58, "58-Cidade do sacado com caracter não EBCDIC - Reg. Aceito"},
    {59, "59-Bairro do sacado com caracter não EBCDIC - Reg. Aceito"},
    {60, "60-Estado do sacado com caracter não EBCDIC - Reg. Aceito"},
    {61, "61-Nome avalista com caracter não EBCDIC - Reg. Aceito"},
    {62, "62-CGC/CPF do sacado inválido - Reg. Aceito"},
    {63, "63-CGC/CPF do sacado dígito inválido - Reg. Aceito"},
    {64, "64-CGC/CPF do sacado inválido - Reg. Rejeitado"},
    {65, "65-CGC/CPF do sacado digito inválido - Reg. Rejeitado"},
    {67, "67-CEP não cadastrado para praça BCN"},
    {68, "68-Praça do CEP não cumpre cartório"},
    {69, "69-Digito do nosso numero não confere"},
    {70, "70-IOF maior que valor do título"},
    {71, "71-Instrução de título bloqueada"},
    {72, "72-Registro sem  correspondente"},
    {73, "73-Instrução inválida para código de registro 003"},
    {74, "74-Inválido para vendor eletrônico"},
    {75, "75-Inválido envio de títulos com mensagem para Banco correspondente"},
    {76, "76-Número do CMC7 inválido"},
    {77, "77-Banco/Agência/Conta de Débito Inv. Ou não cadastrado"},
    {78, "78-Cobrança caução não aceita alteração Valor menor que o cadastrado"},
    {79, "79-Protesto inválido para espécie de título"},
    {80, "80-Protesto inválido - CGC do sacado inválido"},
    {81, "81-Data emissão maior que data do vencimento"},
    {82, "82-Banco/Ag. Cobradora não disponível p/ cob. Dólar"},
    {83, "83-Título não acolhido"},
    {85, "85-Numero bancário do Banco  Correspondente - Dígito inválido"},
    {86, "86-Título não possui praça no Bradesco"},
    {87, "87-Título Vendor - Praça não atendida por BCN/Bradesco"},
    {88, "88-Sufixo do Cep inválido - Registro aceito"},
};

// Up to five reasons at 299-308; every pair that is not blank must be a number.
void b291_motivo(const cnab::Leitura& r, TgbTitulo& t) {
    // The pairs start at 299, 301, 303, 305 and 307. The numbers read are not used: the calls are
    // here for their check, and as they come first, a bad pair stops the reading before either
    // reason field of the title is set.
    for (int p = 299; p < 309; p += 2)
        r.numero(p, p + 1, "Motivo de rejeição", true);
    // Keeps all ten characters as they came, so every reason code stays available even though the
    // description below holds the text of one.
    t.MotivoRejeicaoComando = r.texto(299, 308);
    // The text of the last pair that has one; blank pairs and codes without a text leave it be.
    t.DescricaoMotivoRejeicaoComando =
        cnab::ultimo_motivo(b291_motivos, t.MotivoRejeicaoComando, 5);
}

// The entries are matched by position. The four integers stand side by side, so two of them
// swapped would still compile and the return would be read with the wrong values. The occurrence
// table is the one that TabelaOcorrencias publishes.
retorno291::Banco b291_retorno() {
    return {b291_codigo, b291_nome, 389, 394, 139, 202, b291_ocorrencias, b291_motivo};
}

}  // namespace

// ---------------------------------------------------------------- boleto rules of 291 and 033

void TgbBoletoBcn::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    // Over the whole number the bars carry (zeros on the left weigh nothing).
    digito = Modulo11(b291_num(titulo.NossoNumero, 13), 9);
}

// The widths 3 + 7 + 13 and the fixed "17" make up the 25 places of the free field. The payee code
// takes 7 places here, while the printed box shows it in 6.
void TgbBoletoBcn::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    campo_livre = digitos_boleto(titulo, titulo.Cedente.ContaBancaria.CodigoAgencia, 3, "Agência") +
                  digitos_boleto(titulo, titulo.Cedente.CodigoCedente, 7, "Código do cedente") +
                  digitos_boleto(titulo, titulo.NossoNumero, 13, "Nosso número") +
                  QStringLiteral("17");
}

void TgbBoletoBcn::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                  QString& nosso_numero, QString& carteira,
                                  QString& especie_documento) {
    // Agency 12, payee code 345 and digit 6 print as 012/000345-6.
    agencia_codigo_cedente = b291_num(titulo.Cedente.ContaBancaria.CodigoAgencia, 3) +
                             QLatin1Char('/') + b291_num(titulo.Cedente.CodigoCedente, 6) +
                             QLatin1Char('-') + titulo.Cedente.DigitoCodigoCedente;
    // The box shows the own number the bars carry, all 13 digits.
    nosso_numero = digitos_boleto(titulo, titulo.NossoNumero, 13, "Nosso número") + QLatin1Char('-') +
                   titulo.CalculaDigitoNossoNumero();
    // Filled up with blanks on the right, unlike the numbers above: wallet "9" becomes "9" and two
    // blanks.
    carteira = Formatar(titulo.Carteira, 3);
    // Cleared so that the caller does not keep a text from an earlier title; this bank gives none.
    especie_documento.clear();
}

// ---------------------------------------------------------------- BCN's CNAB 400 remittance

namespace remessa291 {

// Writes 2 + 1 + 6 + 1 = 10 characters for both header and detail. Agency 12 with digit 3 and
// account 4567 with digit X come out as 123004567X. The account digit is written as text, so it
// may be a letter, while the agency digit is written as a number.
void conta_291(cnab::Registro& r, const TgbTitulo& titulo) {
    const TgbContaBancaria& conta = titulo.Cedente.ContaBancaria;
    r.num(conta.CodigoAgencia, 2)
        .num(conta.DigitoAgencia, 1)
        .num(conta.NumeroConta, 6)
        .txt(conta.DigitoConta, 1);
}

// Built once, on the first call, and kept until the program ends, so callers may hold the
// reference. The entries are matched by position, and three of the four callbacks have the same
// signature: swapping those would compile and put the fields in the wrong columns.
const Leiaute& leiaute_291() {
    static const Leiaute leiaute{
        b291_codigo,
        b291_nome,
        QLatin1StringView("BCN"),
        [](cnab::Registro& r, const TgbTitulo& primeiro) {
            // Ten blanks and the ten characters of the account fill the 20 columns 27-46 of the
            // header.
            r.brancos(10);
            conta_291(r, primeiro);
        },
        [](cnab::Registro& r, const TgbCobranca& cob) {
            // 8 + 280 + 6 characters fill 101-394, which puts the file number at 389-394, right
            // before the sequence number.
            r.fixo(QLatin1StringView("01600BPI")).brancos(280).num(cob.NumeroArquivo, 6);
        },
        [](cnab::Registro& r, const TgbTitulo& t) {
            r.brancos(10);
            // The same 20 characters as in the header, here at 18-37.
            conta_291(r, t);
        },
        [](cnab::Registro& r, const TgbTitulo& t) {
            // 12 + 8 + 25 characters fill 63-107, which puts the own number at 75-82.
            r.brancos(12).txt(cnab::nosso_numero_remessa(t, 8, true), 8).brancos(25);
        },
        QLatin1StringView("   "),
        b291_ocorrencias_remessa,
        b291_especies,
        "07",
        false,
    };
    return leiaute;
}

// Binds the layout to the three record builders and lets the common generator go through the
// titles. The lambdas hold banco by reference, so the layout has to live at least until this call
// returns; the static one from leiaute_291 does.
bool gera_remessa_400(TgbCobranca& cobranca, QStringList& remessa, const Leiaute& banco) {
    const auto cabecalho = [&banco](const TgbCobranca& cob, const TgbTitulo& primeiro) {
        return b291_cabecalho(cob, primeiro, banco);
    };
    const auto detalhe = [&banco](const TgbTitulo& t, int sequencia) {
        return b291_detalhe(t, sequencia, banco);
    };
    // The third value that the generator passes is dropped, as neither form of the trailer uses
    // it.
    const auto trailer = [&banco](int titulos, std::int64_t total, int) {
        return b291_trailer(titulos, total, banco);
    };
    // remessa is handed on to the generator, which also decides the result, so this function
    // neither clears nor fills the list itself.
    return cnab::gera_remessa_400(
        cobranca, {banco.codigo_banco, banco.nome_banco, cabecalho, detalhe, trailer}, remessa);
}

}  // namespace remessa291

// ---------------------------------------------------------------- TgbBanco291

QStringList TgbBanco291::OperacoesPublicadas() const {
    // These are names in plain text, which the compiler does not compare with the methods.
    // GerarRemessaCNAB400 is not among them; GerarRemessa is the listed way to it.
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco291::GetNomeBanco(QString& nome) {
    nome = b291_nome;
}

bool TgbBanco291::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    // Another layout gives false without an exception and without touching remessa, so a caller
    // has to look at the result before using the list, which may still hold earlier lines.
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, remessa);
}

// Does not look at LayoutArquivo itself; that test is made in GerarRemessa, so a direct call skips
// it.
bool TgbBanco291::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    return remessa291::gera_remessa_400(cobranca, remessa, remessa291::leiaute_291());
}

// The bank's description is put together anew for each call, and the work of reading is left to
// ler_retorno, which gets b291_motivo as a callback for the reasons.
bool TgbBanco291::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    return retorno291::ler_retorno(cobranca, retorno, b291_retorno());
}

// Uses the same table as the return reader, so a new occurrence needs one row to be both
// recognised and published. The entries are listed for CNAB 400, the one layout this bank writes.
std::vector<OcorrenciaBanco> TgbBanco291::TabelaOcorrencias() const {
    return cnab::tabela_ocorrencias(laCNAB400, b291_ocorrencias);
}

// The factory makes a new TgbBanco291 on each call; the string is the name the class is registered
// under, so changing it affects whoever looks the bank up by that name.
void registra_banco_291() {
    registra_classe_banco(QStringLiteral("TgbBanco291"),
                          [] { return std::make_unique<TgbBanco291>(); });
}

}  // namespace zx
