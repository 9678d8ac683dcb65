/*
 * Prints a service order as a DAV, a sales document that is not fiscal, and marks the order as
 * printed. imprime_dav_ordem_servico decides whether the order may be printed, runs the print
 * options window and marks the order only after a print that counts. imprime_dav_impressora_fiscal
 * does the fiscal printer's part: it reads the order into an OrdemDav, turns it into text lines,
 * sends them as a management report and saves that report as a till coupon row. The two share
 * globals instead of arguments: numero_documento names the order, numero_cupom_impressora brings
 * back the report's COO, and erro_impressora_fiscal tells of a printer failure.
 */
#include "service_orders/impressao_ordem_servico.h"

#include "app/pos/estado_cupom.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/formatacao.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "pos/documentos_vinculados_cupom.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "sales/rotinas_venda.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica_opcao_impressao.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace zx {

namespace impressao_dav_os {

// Compared as exact text with opcao_impressao_dav, both to skip showing the options window and to
// demand a COO before the order is marked.
const QString kImpressoEmEcf = QStringLiteral("Impresso em ECF");
// As long as the wide layout; on a printer of more than 48 columns it still stops at 48.
const QString kReguaDav = QString(48, QLatin1Char('='));

// One printed item, with values as stored: total is not worked out again from quantity, price and
// discount. Cancelled items are kept here because the document lists them too.
struct ItemDav {
    QString codigo;
    QString descricao;
    QString unidade;
    double quantidade = 0;
    double valor = 0;
    double percentual_desconto = 0;
    double total = 0;
    bool cancelado = false;
};

// Everything linhas_dav needs, so the layout runs without touching the database. Amounts are held
// as numbers beside the text because they are printed with a fixed number of decimals.
struct OrdemDav {
    QHash<QString, QString> texto;  // the order's columns as text, by name
    double valor_desconto = 0, valor_frete = 0, valor_despesa = 0;
    double total_produto = 0, total_servico = 0, total_ordem_servico = 0;
    double valor_franquia = 0;
    std::vector<ItemDav> itens;
    QStringList outras_versoes;  // each padded to ten digits
};

QString valor_2(double v) {
    return formata_numero(v, 2, true);
}
QString valor_3(double v) {
    return formata_numero(v, 3, true);
}
// Trimmed first, so that blanks do not count towards the width: " 123" becomes "0000000123".
QString dez_digitos(const QString& numero) {
    return completa_zeros_esquerda(numero.trimmed(), 10);
}

// The order with its customer, attendant, vehicle (model and brand of the same company) and
// insurer, the items cancelled ones included, and the other versions of the same job. False
// when the order does not exist.
bool le_ordem_dav(db::Connection& banco, int empresa, int numero, OrdemDav& o) {
    // Outer joins keep the order when its customer, vehicle or insurer is missing; those columns
    // then come back null. The column names and aliases are the keys linhas_dav looks up, so one
    // renamed here alone would print as blank there, with no error.
    db::Statement st(banco, R"sql(
SELECT O.NUMERO, O.DESCRICAO, O.CLIENTE, O.NOME_SOLICITANTE, O.ATENDENTE, O.EMISSAO, O.VEICULO,
       O.PRISMA, O.KM_ATUAL_VEICULO, O.DETALHAMENTO_PROBLEMA, O.VALOR_FRETE, O.VALOR_DESPESA,
       O.VALOR_DESCONTO, O.TOTAL_PRODUTO, O.TOTAL_SERVICO, O.TOTAL_ORDEM_SERVICO, O.OBSERVACAO,
       O.NUMERO_CUPOM_FISCAL, O.TIPO_ORDEM_SERVICO_MECANICA, O.SEGURADORA, O.VALOR_FRANQUIA,
       O.NUMERO_ORDEM_SERVICO_ORIGINAL,
       P.NOME NOME_CLIENTE, P.CNPJ_CPF CNPJ_CPF_CLIENTE, P.IE_RG IE_RG_CLIENTE,
       P.ENDERECO ENDERECO_CLIENTE, P.NUMERO_ENDERECO NUMERO_ENDERECO_CLIENTE,
       P.BAIRRO BAIRRO_CLIENTE, C.NOME CIDADE_CLIENTE, C.ESTADO ESTADO_CLIENTE,
       P.FONE_01 FONE_01_CLIENTE, P.CELULAR CELULAR_CLIENTE, P.EMAIL EMAIL_CLIENTE,
       A.NOME NOME_ATENDENTE, V.DESCRICAO DESCRICAO_VEICULO, V.PLACA PLACA_VEICULO,
       V.ANO_FABRICACAO ANO_FABRICACAO_VEICULO, V.ANO_MODELO ANO_MODELO_VEICULO,
       V.COR COR_VEICULO, V.NUMERO_RENAVAN NUMERO_RENAVAN_VEICULO,
       M.DESCRICAO DESCRICAO_MODELO_VEICULO, B.DESCRICAO DESCRICAO_MARCA_VEICULO,
       S.NOME NOME_SEGURADORA
  FROM MOV_ORDEM_SERVICO O
  LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = O.CLIENTE
  LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE
  LEFT OUTER JOIN CAD_PESSOA A ON A.CADASTRO = O.ATENDENTE
  LEFT OUTER JOIN CAD_VEICULO V ON V.EMPRESA = O.EMPRESA AND V.CADASTRO = O.VEICULO
  LEFT OUTER JOIN CAD_MODELO_VEICULO M ON M.EMPRESA = O.EMPRESA AND M.CADASTRO = V.MODELO_VEICULO
  LEFT OUTER JOIN CAD_MARCA_VEICULO B ON B.EMPRESA = O.EMPRESA AND B.CADASTRO = M.MARCA_VEICULO
  LEFT OUTER JOIN CAD_PESSOA S ON S.CADASTRO = O.SEGURADORA
 WHERE O.EMPRESA = :EMPRESA
   AND O.NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa;
    st.param("NUMERO") = numero;
    st.execute();
    if (!st.next()) {
        return false;
    }
    // Copying by column name means a new text column needs only the SELECT and a line in
    // linhas_dav. Keys are case-sensitive, and the lookups use upper case.
    for (int i = 0; i < st.fieldCount(); ++i) {
        o.texto.insert(QString::fromStdString(st.fieldName(i)), st.field(i).asString());
    }
    // Replaces the raw text the loop stored for EMISSAO, so it has to come after the loop.
    o.texto.insert(QStringLiteral("EMISSAO"), ui::formataData(st.fieldByName("EMISSAO").asDate()));
    const auto real = [&st](const char* coluna) { return st.fieldByName(coluna).asDouble(); };
    o.valor_desconto = real("VALOR_DESCONTO");
    o.valor_frete = real("VALOR_FRETE");
    o.valor_despesa = real("VALOR_DESPESA");
    o.total_produto = real("TOTAL_PRODUTO");
    o.total_servico = real("TOTAL_SERVICO");
    o.total_ordem_servico = real("TOTAL_ORDEM_SERVICO");
    o.valor_franquia = real("VALOR_FRANQUIA");
    // Read while the row is still open; the search for other versions below depends on it.
    const int original = st.fieldByName("NUMERO_ORDEM_SERVICO_ORIGINAL").asInteger();
    st.close();

    // The item's code: the barcode where the company sells by reference or barcode.
    const QString tipo_barras = dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString();
    // Any one of the three settings is enough. The choice is made once for the whole order, so the
    // code column never mixes barcodes and product numbers.
    const bool usa_barras = dm->qryempresa.fieldByName("USA_REFERENCIA_COMPRA_VENDA").asString() ==
                                QLatin1String("2") ||
                            tipo_barras == QLatin1String("Simples") ||
                            tipo_barras == QLatin1String("Grade");
    // The price shown is VALOR_ORIGINAL, with the discount percentage and the total beside it in
    // their own columns. Cancelled items are not filtered out, and SEQ keeps the order's own
    // sequence.
    db::Statement it(banco, R"sql(
SELECT PRODUTO, CODIGO_BARRA, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE,
       VALOR_ORIGINAL VALOR, PERCENTUAL_DESCONTO, TOTAL, ITEM_CANCELADO
  FROM MOV_IT_ORDEM_SERVICO
 WHERE EMPRESA = :EMPRESA
   AND NUMERO = :NUMERO
 ORDER BY SEQ)sql");
    it.param("EMPRESA") = empresa;
    it.param("NUMERO") = numero;
    it.execute();
    while (it.next()) {
        ItemDav item;
        item.codigo = it.fieldByName(usa_barras ? "CODIGO_BARRA" : "PRODUTO").asString();
        item.descricao = it.fieldByName("DESCRICAO_PRODUTO").asString();
        item.unidade = it.fieldByName("UNIDADE_PRODUTO").asString();
        item.quantidade = it.fieldByName("QUANTIDADE").asDouble();
        item.valor = it.fieldByName("VALOR").asDouble();
        item.percentual_desconto = it.fieldByName("PERCENTUAL_DESCONTO").asDouble();
        item.total = it.fieldByName("TOTAL").asDouble();
        // Just the exact text "Sim" cancels an item; an empty or different value leaves it live
        // and counted.
        item.cancelado = it.fieldByName("ITEM_CANCELADO").asString() == QLatin1String("Sim");
        o.itens.push_back(item);
    }

    // Versions are the orders that share one original number. With original 120 on orders 135 and
    // 150, printing 150 lists 135; order 120 itself is listed if its own row also carries 120 in
    // that column.
    db::Statement versoes(banco, R"sql(
SELECT NUMERO
  FROM MOV_ORDEM_SERVICO
 WHERE EMPRESA = :EMPRESA
   AND NUMERO_ORDEM_SERVICO_ORIGINAL = :ORIGINAL
   AND NUMERO <> :NUMERO
 ORDER BY NUMERO)sql");
    versoes.param("EMPRESA") = empresa;
    versoes.param("ORIGINAL") = original;
    versoes.param("NUMERO") = numero;
    versoes.execute();
    while (versoes.next()) {
        o.outras_versoes << dez_digitos(versoes.field(0).asString());
    }
    return true;
}

// Left-padded to `largura` after being cut to it.
QString coluna_esquerda(const QString& texto, int largura) {
    // The result is exactly `largura` characters for short and long text alike, which keeps the
    // columns under their headings.
    return completa_espacos_esquerda(texto.left(largura), largura);
}

// The DAV's lines for a printer `n` characters wide, each sent as it stands.
QStringList linhas_dav(const OrdemDav& o, int n) {
    // A name absent from the map gives an empty string, so a misspelt column leaves its label with
    // nothing after it.
    const auto t = [&o](const char* coluna) { return o.texto.value(QLatin1String(coluna)); };
    // Cuts a labelled line to the paper's width, so a long name or address cannot run past it.
    const auto cortada = [n](const QString& linha) { return linha.left(n); };
    const auto centrada = [n](const QString& linha) { return centraliza_texto(linha, n).left(n); };
    // The 48-character rule is cut to the width wherever it stands.
    const QString regua = kReguaDav.left(n);
    QStringList l;
    l << centrada(QStringLiteral("DOCUMENTO AUXILIAR DE VENDA"))
      << centrada(QStringLiteral("ORDEM DE SERVIÇO")) << QString()
      << centrada(QStringLiteral("NÃO É DOCUMENTO FISCAL."))
      << centrada(QStringLiteral("NÃO É VÁLIDO COMO RECIBO E COMO GARANTIA"))
      << centrada(QStringLiteral("DE MERCADORIA. NÃO COMPROVA PAGAMENTO")) << QString();

    l << cortada(QStringLiteral("[INFORMAÇÕES DO CLIENTE]")) << regua;
    l << cortada(QStringLiteral("Cliente.....: ") + t("CLIENTE") + QStringLiteral(" - ") +
                 t("NOME_CLIENTE"))
      << cortada(QStringLiteral("CNPJ/CPF....: ") + t("CNPJ_CPF_CLIENTE"))
      << cortada(QStringLiteral("IE/RG.......: ") + t("IE_RG_CLIENTE"))
      << cortada(QStringLiteral("Endereço....: ") + t("ENDERECO_CLIENTE") + QStringLiteral(", ") +
                 t("NUMERO_ENDERECO_CLIENTE"))
      << cortada(QStringLiteral("Bairro......: ") + t("BAIRRO_CLIENTE"))
      << cortada(QStringLiteral("Cidade......: ") + t("CIDADE_CLIENTE") + QStringLiteral(" - ") +
                 t("ESTADO_CLIENTE"))
      << cortada(QStringLiteral("Fone........: ") + t("FONE_01_CLIENTE"))
      << cortada(QStringLiteral("Celular.....: ") + t("CELULAR_CLIENTE"))
      << cortada(QStringLiteral("E-mail......: ") + t("EMAIL_CLIENTE"))
      << cortada(QStringLiteral("Solicitante.: ") + t("NOME_SOLICITANTE"));
    l << regua << QString();

    l << cortada(QStringLiteral("[INFORMAÇÕES DA ORDEM DE SERVIÇO]")) << regua;
    l << cortada(QStringLiteral("Nº Documento....: ") + dez_digitos(t("NUMERO")));
    // The line appears just when other versions exist. It is not cut to the width, as that could
    // drop order numbers from the list.
    if (!o.outras_versoes.isEmpty()) {
        l << QStringLiteral("DAV-OS Anterior.: ") + o.outras_versoes.join(QLatin1Char(','));
    }
    l << cortada(QStringLiteral("Nº Doc. Fiscal..: ") + t("NUMERO_CUPOM_FISCAL"))
      << cortada(QStringLiteral("Emissão.........: ") + t("EMISSAO"))
      << cortada(QStringLiteral("Atendente.......: ") + t("ATENDENTE") + QStringLiteral(" - ") +
                 t("NOME_ATENDENTE"));
    const QString tipo = t("TIPO_ORDEM_SERVICO_MECANICA");
    // Both insurer types name the insurer, but the franchise amount belongs to "Seguradora
    // Franquia" alone. Other types print neither line.
    if (tipo == QLatin1String("Seguradora Total") || tipo == QLatin1String("Seguradora Franquia")) {
        l << cortada(QStringLiteral("Seguradora......: ") + t("SEGURADORA") +
                     QStringLiteral(" - ") + t("NOME_SEGURADORA"));
    }
    if (tipo == QLatin1String("Seguradora Franquia")) {
        l << cortada(QStringLiteral("Valor Franquia..: ") + valor_2(o.valor_franquia));
    }
    // The two free texts are not cut to the printer's width, so a long one goes out as a single
    // long line. The problem's detail stops at 255 characters, while the request is sent whole.
    l << QString() << QStringLiteral("[SOLICITAÇÃO]") << t("DESCRICAO") << QString();
    l << QStringLiteral("[DETALHAMENTO DO PROBLEMA]") << t("DETALHAMENTO_PROBLEMA").left(255);
    l << regua << QString();

    l << cortada(QStringLiteral("[INFORMAÇÕES DO VEÍCULO]")) << regua;
    l << cortada(QStringLiteral("Veículo........: ") + t("VEICULO") + QStringLiteral(" - ") +
                 t("DESCRICAO_VEICULO"));
    // The array's order is the printed order. Labels are padded with dots to one length so that
    // the values line up.
    const std::pair<const char*, const char*> veiculo[] = {
        {"Placa..........: ", "PLACA_VEICULO"},
        {"Marca..........: ", "DESCRICAO_MARCA_VEICULO"},
        {"Modelo.........: ", "DESCRICAO_MODELO_VEICULO"},
        {"Ano Fabricação.: ", "ANO_FABRICACAO_VEICULO"},
        {"Ano Modelo.....: ", "ANO_MODELO_VEICULO"},
        {"KM Atual.......: ", "KM_ATUAL_VEICULO"},
        {"Prisma.........: ", "PRISMA"},
        {"Cor............: ", "COR_VEICULO"},
        {"Renavan........: ", "NUMERO_RENAVAN_VEICULO"}};
    for (const auto& [rotulo, coluna] : veiculo) {
        // The labels are narrow strings with accented letters, hence the UTF-8 conversion; the
        // column names are plain ASCII.
        l << cortada(QString::fromUtf8(rotulo) + t(coluna));
    }
    l << regua << QString();

    l << cortada(QStringLiteral("[PRODUTOS/SERVIÇOS]")) << regua
      << cortada(QStringLiteral("       Código Descrição do Produto"));
    // The wide layout is for exactly 48 columns. Any other width, larger ones included, takes the
    // 40-character layout.
    const bool larga = n == 48;
    l << (larga ? QStringLiteral(" Quantidade Un        Valor  % Desc.       Total")
                : QStringLiteral("    Qtde Un     Valor  % Desc.     Total"))
      << regua;
    // Widths must agree with the heading above. Wide: 11+1+3+1+11+1+8+1+11 = 48; narrow:
    // 8+1+3+1+8+1+8+1+9 = 40. The unit (3) and the discount (8) are the same in both.
    const int lq = larga ? 11 : 8, lv = larga ? 11 : 8, lt = larga ? 11 : 9;
    double quantidade = 0;
    for (const ItemDav& i : o.itens) {
        // Code and space take 14 characters, leaving 26 for the description on 40 columns. The
        // cancelled mark takes 15 of those, leaving 11. The cut comes last, so the description is
        // what gets shortened.
        l << (completa_espacos_esquerda(i.codigo, 13) + QLatin1Char(' ') +
              (i.cancelado ? QStringLiteral("<<CANCELADO>>  ") : QString()) + i.descricao)
                 .left(n);
        l << coluna_esquerda(valor_3(i.quantidade), lq) + QLatin1Char(' ') +
                 completa_espacos_direita(i.unidade.left(3), 3) + QLatin1Char(' ') +
                 coluna_esquerda(valor_2(i.valor), lv) + QLatin1Char(' ') +
                 coluna_esquerda(valor_2(i.percentual_desconto), 8) + QLatin1Char(' ') +
                 coluna_esquerda(valor_2(i.total), lt);
        // A cancelled item is listed but not counted: quantities 2, 1 (cancelled) and 3 give 5.
        if (!i.cancelado) {
            quantidade += i.quantidade;
        }
    }
    l << regua << QString() << cortada(QStringLiteral("[TOTAIS]")) << regua;
    // Label and value take 27 + 13 = 40 characters, so the totals fit the narrow layout and keep
    // the same position on 48 columns.
    const auto total = [&](const QString& rotulo, const QString& valor) {
        l << cortada(completa_espacos_esquerda(rotulo, 27) + completa_espacos_esquerda(valor, 13));
    };
    // The quantity is the one total summed here from the items; the amounts below come from the
    // order's own row.
    total(QStringLiteral("Quantidade.: "), valor_3(quantidade));
    total(QStringLiteral("Valor Desconto.: "), valor_2(o.valor_desconto));
    total(QStringLiteral("Valor Frete.: "), valor_2(o.valor_frete));
    total(QStringLiteral("Valor Despesa.: "), valor_2(o.valor_despesa));
    total(QStringLiteral("Total Produto.: "), valor_2(o.total_produto));
    total(QStringLiteral("Total Serviço.: "), valor_2(o.total_servico));
    total(QStringLiteral("Total Geral...: "), valor_2(o.total_ordem_servico));
    l << regua << QString();
    // Not cut like the headings: at 39 characters it already fits a 40-column line.
    l << centraliza_texto(QStringLiteral("É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO"), n);
    return l;
}

// A printer step repeated while the operator answers the retry question with yes.
template <class Passo>
void repete(Passo&& passo) {
    // `confirmado` is a global that the retry question sets. Clearing it before each try keeps an
    // earlier yes from repeating the step, and a step that asks nothing runs once.
    do {
        confirmado = false;
        passo();
    } while (confirmado);
}

// The report's COO and counters, read once its first line is out. False when the printer
// failed.
bool le_contadores_relatorio() {
    // The three readings go in order, and the first one still failing after its retries ends the
    // function, so later ones are not tried on a failed printer.
    repete([] {
        QString coo;
        ecf::le_numero_cupom_impressora_fiscal(coo);
        // "001234" gives 1234; an empty or non-numeric reading gives 0, which the caller takes as
        // no COO.
        numero_cupom_impressora = (QStringLiteral("0") + coo.trimmed()).toInt();
        if (erro_impressora_fiscal) {
            ecf::pergunta_imprimir_novamente();
        }
    });
    if (erro_impressora_fiscal) {
        return false;
    }
    // This counter and the next go to globals that ContextoRelatorioGerencial zeroes, so the
    // context has to exist before they are read.
    repete([] { ecf::contador_operacao_nao_fiscal = ecf::le_contador_operacoes_nao_fiscais(); });
    if (erro_impressora_fiscal) {
        return false;
    }
    repete([] { ecf::contador_relatorio_gerencial = ecf::le_contador_relatorios_gerenciais(); });
    return !erro_impressora_fiscal;
}

// The coupon context of a management report; what the caller had comes back afterwards.
class ContextoRelatorioGerencial {
public:
    // The three saved globals are copied in the initializer list, before the body overwrites them.
    // The others set here are not saved and keep the report's values once the context ends.
    ContextoRelatorioGerencial()
        : numero_documento_(numero_documento),
          cliente_selecionado_(cliente_selecionado),
          ignora_contadores_(ignora_contadores_cupom) {
        tipo_documento.clear();
        serie_documento.clear();
        numero_documento = 0;
        cliente_selecionado = 1;
        vendedor_cupom = 0;
        observacao_documento.clear();
        ecf::mostra_forma_pagamento = false;
        tipo_documento_cupom = QStringLiteral("RG");
        ecf::contador_operacao_nao_fiscal = 0;
        ecf::contador_relatorio_gerencial = 0;
        ecf::contador_comprovante_credito = 0;
        ignora_contadores_cupom = true;
    }
    // Runs on every way out of the print, failures included, so the caller finds its order number
    // in numero_documento again.
    ~ContextoRelatorioGerencial() {
        numero_documento = numero_documento_;
        cliente_selecionado = cliente_selecionado_;
        ignora_contadores_cupom = ignora_contadores_;
    }
    // A copy would restore the globals a second time, possibly over newer values.
    ContextoRelatorioGerencial(const ContextoRelatorioGerencial&) = delete;
    ContextoRelatorioGerencial& operator=(const ContextoRelatorioGerencial&) = delete;

private:
    int numero_documento_;
    int cliente_selecionado_;
    bool ignora_contadores_;
};

// The report as the till's "RG" coupon row, saved through the till module.
void grava_relatorio_gerencial(const QDateTime& inicio, const QDateTime& fim) {
    // Needs numero_cupom_impressora and the counters already read, since the row is built from
    // globals and the two times passed in.
    Tdm_frente_caixa& f = *dm_frente_caixa;
    db::ClientDataSet& c = f.cdscupom_fiscal;
    f.MOV_CUPOM_FISCAL.param("EMPRESA") = empresa_atual;
    f.MOV_CUPOM_FISCAL.param("CAIXA") = numero_caixa;
    f.MOV_CUPOM_FISCAL.param("ANO") = 0;
    f.MOV_CUPOM_FISCAL.param("NUMERO") = 0;
    // The new parameters take effect on a fresh open. Pending changes are dropped first, so that
    // an unfinished coupon left in the dataset is not saved along with this row.
    if (c.active()) {
        c.cancelUpdates();
        c.close();
    }
    c.open();
    c.append();
    c.fieldByName("NUMERO_CUPOM_FISCAL").setValue(numero_cupom_impressora);
    // Start and end are the printer's own clock, read before the first line and after the close; a
    // report that crosses midnight gets two different dates.
    c.fieldByName("EMISSAO").setValue(inicio.date());
    c.fieldByName("HORA").setValue(inicio.time());
    c.fieldByName("DATA_FINAL_EMISSAO").setValue(fim.date());
    c.fieldByName("HORA_FINAL_EMISSAO").setValue(fim.time());
    c.fieldByName("STATUS").setAsString(QStringLiteral("Faturado"));
    c.fieldByName("OBSERVACAO")
        .setAsString(QStringLiteral("REF. RELATORIO GERENCIAL DOS DAV EMITIDOS"));
    // Fills the row while it is still being edited, so it has to stand between append and post.
    preenche_contadores_comprovante(c, false);
    c.post();
    grava_cupom_fiscal();
}

}  // namespace impressao_dav_os

// Takes its order from numero_documento, which the caller sets. True means that every line was
// sent, the report was closed and a COO above zero was read.
bool imprime_dav_impressora_fiscal() {
    inicia_barra_progresso(0, QStringLiteral("Imprimindo a Ordem de Serviço..."));
    const FimBarraProgresso fecha_progresso;

    // Cleared so that the COO of an earlier document cannot pass for this one's.
    numero_cupom_impressora = 0;
    impressao_dav_os::OrdemDav ordem;
    // Read before the context is created, because the context sets numero_documento to 0. A
    // missing order also ends here, before anything is sent to the printer.
    if (!impressao_dav_os::le_ordem_dav(dm->Firebird, empresa_atual, numero_documento, ordem)) {
        return false;
    }
    const int n = ecf::retorna_colunas_impressora_fiscal();
    const QStringList linhas = impressao_dav_os::linhas_dav(ordem, n);

    // Lives until the function returns, so the coupon's saving and the transfer to the server
    // still run with the report's values.
    impressao_dav_os::ContextoRelatorioGerencial contexto;
    const QDateTime inicio = ecf::momento_impressora_fiscal();
    bool aberto = false;
    for (const QString& linha : linhas) {
        // Each line ends in a carriage return, so the empty strings in the list are sent too, as
        // spacing between sections.
        ecf::imprime_relatorio_gerencial(linha + QChar(13));
        bool falhou = erro_impressora_fiscal;
        if (!falhou && !aberto) {
            // The report is open from its first line on; its COO and counters are read then.
            aberto = true;
            falhou = !impressao_dav_os::le_contadores_relatorio();
        }
        if (falhou) {
            // A report left open would hold the printer: it is closed before the stop, and the
            // stop stays a failure whatever the closing answered.
            if (aberto) {
                ecf::fecha_relatorio_gerencial_impressora();
            }
            erro_impressora_fiscal = true;
            return false;
        }
    }
    // A management report is closed by its own command: the linked voucher's is refused on
    // Bematech and Daruma.
    ecf::fecha_relatorio_gerencial_impressora();
    if (erro_impressora_fiscal) {
        return false;
    }
    const QDateTime fim = ecf::momento_impressora_fiscal();
    // Without a COO the report is not saved and the function returns false, although the paper
    // came out.
    if (numero_cupom_impressora > 0) {
        impressao_dav_os::grava_relatorio_gerencial(inicio, fim);
    }
    finaliza_barra_progresso();
    dm_frente_caixa->transfere_dados_servidor();
    return numero_cupom_impressora > 0;
}

// True just when the order was marked as printed; a refusal, a no from the operator or a failed
// print all give false.
bool imprime_dav_ordem_servico(QWidget* pai, int numero) {
    db::Statement st(dm->Firebird, R"sql(
SELECT STATUS, DAV_IMPRESSO, CAST(DAV_IMPRESSO_DATA AS DATE) DAV_IMPRESSO_DATA
  FROM MOV_ORDEM_SERVICO
 WHERE EMPRESA = :EMPRESA
   AND NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    // An order number below 1 is refused with the same message as one that is not found.
    if (numero < 1 || !st.next()) {
        ecf::finaliza_modo_tef_impressora_fiscal();
        mostra_mensagem(
            QStringLiteral("Nº da Ordem de Serviço não Informado ou Inexistente. Verifique..."));
        return false;
    }
    const QString status = st.fieldByName("STATUS").asString();
    const bool impresso = st.fieldByName("DAV_IMPRESSO").asString() == QLatin1String("2");
    const QDate data_impressao = st.fieldByName("DAV_IMPRESSO_DATA").asDate();
    st.close();
    if (status == ordem_servico::kCancelada || status == ordem_servico::kAlterada) {
        mostra_mensagem(QStringLiteral("A Ordem de Serviço do Cliente se encontra ") + status +
                        QStringLiteral(". Impossível Imprimir a Ordem de Serviço"));
        return false;
    }
    // Reprinting is allowed on the day of the first print: an order printed on the 10th prints
    // again on the 10th and is refused on the 11th. The query casts the column to a date so that
    // the time of day plays no part.
    if (impresso && data_impressao != relogio().date()) {
        mostra_mensagem(
            QStringLiteral("A Ordem de Serviço do Cliente já foi Impresso. Não é Mais "
                           "Permitido Re-Imprimir a Ordem de Serviço"));
        return false;
    }

    bool marcado = false;
    if (mostra_confirmacao(QStringLiteral("Desejas Imprimir a Ordem de Serviço ?"))) {
        // Kept because the options window may change the global title; it is put back once the
        // window is done.
        const QString titulo = titulo_tela_atual;
        numero_documento = numero;
        Tfrmmov_ordem_servico_oficina_mecanica_opcao_impressao opcoes(pai);
        // With the fiscal printer already configured, the window's select action is run directly
        // and the operator sees no choice. Otherwise the window is shown and waits.
        if (opcao_impressao_dav == impressao_dav_os::kImpressoEmEcf) {
            numero_cupom_impressora = 0;
            opcoes.btnselecionarClick();
        } else {
            opcoes.exec();
        }
        titulo_tela_atual = titulo;
        // Set again in case the window's work left another number in the global.
        numero_documento = numero;
        if (opcao_impressao_dav == impressao_dav_os::kImpressoEmEcf) {
            // On the fiscal printer the window's own answer is not enough: there must also be no
            // printer error, no interrupted coupon and a COO to record with the order.
            if (opcoes.impresso() && !erro_impressora_fiscal && !cupom_interrompido &&
                numero_cupom_impressora > 0) {
                // Copied at once, since the calls that follow talk to the printer and the COO sits
                // in a shared global.
                const int coo = numero_cupom_impressora;
                testa_bloqueio_ordem_servico(dm->Firebird, numero);
                // The serial the till read at start-up stands in when the printer cannot tell.
                const QString serie = ecf::le_numero_serie_impressora_fiscal()
                                          ? texto_retorno.trimmed()
                                          : numero_serie_autorizado;
                marcado = marca_dav_impresso(dm->Firebird, empresa_atual, numero, serie, coo);
            }
        } else if (opcoes.impresso()) {
            // Other kinds of print have no COO or printer serial, so the order is marked without
            // them.
            testa_bloqueio_ordem_servico(dm->Firebird, numero);
            marcado = marca_dav_impresso(dm->Firebird, empresa_atual, numero);
        }
    }
    // Reached whether the operator printed, declined or the print failed.
    ecf::finaliza_modo_tef_impressora_fiscal();
    return marcado;
}

}  // namespace zx
