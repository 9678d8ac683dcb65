/*
 * Issues a fiscal coupon for a sales order, service order or invoice, keeping the printer and the
 * till's records in step. Construction settles an interrupted sale, then resumes or cancels a
 * coupon left open, or prepares a new head. For each item the caller uses adiciona_item_cupom to
 * fill the row and vende_item_cupom to print and save it; totaliza_cupom then closes the sale
 * through the payment screen. Cancellation tries the till's record first and the server's when the
 * till has none. The state travels in the data modules' datasets and in globals, with
 * cupom_interrompido telling the caller to stop.
 */
#include "pos/umov_gera_cupom_fiscal.h"

#include "app/pos/cancelamento_cupom_servidor.h"
#include "app/pos/estado_cupom.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/empresa_fiscal.h"
#include "common/geradores.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/ponto_falha.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/recuperacao_venda.h"
#include "pos/umov_cupom_fiscal_desconto_produto.h"
#include "pos/usenha_prevencao_frente_caixa.h"
#include "sales/campos_item_nota.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/repasse_titulos.h"
#include "sales/rotinas_venda.h"
#include "sales/unidade_conversao.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace zx {
namespace gera_cupom {

// These texts are data as well as labels: the three statuses are compared with the STATUS column,
// and kServico with the item type handed in, so accents and capitals must stay as they are.
const QString kServico = QStringLiteral("Prestação de Serviço");
const QString kAberto = QStringLiteral("Aberto");
const QString kFaturado = QStringLiteral("Faturado");
const QString kCancelado = QStringLiteral("Cancelado");

db::ClientDataSet& cabecalho() {
    return dm_frente_caixa->cdscupom_fiscal;
}
db::ClientDataSet& itens() {
    return dm_frente_caixa->cdsit_cupom_fiscal;
}
QString empresa_caixa(const char* coluna) {
    return dm_frente_caixa->qryempresa.fieldByName(coluna).asString();
}
double numero(db::ClientDataSet& ds, const char* coluna) {
    return ds.fieldByName(coluna).asFloat();
}
// Both conditions count: the till may have been put off-line, or may have lost the server while
// working on-line.
bool caixa_em_linha() {
    return !modo_off_line && !falha_conexao_servidor;
}

// The till's cancellation leaves its document globals as they were: the caller's source
// document is still the one the next coupon is made for.
struct DocumentoCancelamento {
    // The initialisers copy the globals at construction, so the object must exist before poe()
    // overwrites them.
    QString referencia = documento_referencia;
    QString tipo = tipo_documento;
    QString serie = serie_documento;
    int numero = numero_documento;
    int cliente = cliente_selecionado;
    // Points the document globals at the coupon being cancelled, with the till as reference and
    // the year as series.
    void poe(db::ClientDataSet& c) const {
        documento_referencia = c.fieldByName("CAIXA").asString();
        tipo_documento = QStringLiteral("CF");
        cliente_selecionado = c.fieldByName("CLIENTE").asInteger();
        numero_documento = c.fieldByName("NUMERO").asInteger();
        serie_documento = c.fieldByName("ANO").asString();
    }
    // Nothing calls this on destruction; whoever wants the former document back must call it.
    void restaura() const {
        documento_referencia = referencia;
        tipo_documento = tipo;
        serie_documento = serie;
        numero_documento = numero;
        cliente_selecionado = cliente;
    }
};

// The four key columns name the head row whose digest is to be handled; an item needs SEQ as well,
// since it shares the other four with its head.
RegistroHash hash_cabecalho(db::ClientDataSet& c) {
    return registro_hash(QStringLiteral("MOV_CUPOM_FISCAL"),
                         {{QStringLiteral("EMPRESA"), c.fieldByName("EMPRESA").asString()},
                          {QStringLiteral("CAIXA"), c.fieldByName("CAIXA").asString()},
                          {QStringLiteral("ANO"), c.fieldByName("ANO").asString()},
                          {QStringLiteral("NUMERO"), c.fieldByName("NUMERO").asString()}});
}
RegistroHash hash_item(db::ClientDataSet& i) {
    return registro_hash(QStringLiteral("MOV_IT_CUPOM_FISCAL"),
                         {{QStringLiteral("EMPRESA"), i.fieldByName("EMPRESA").asString()},
                          {QStringLiteral("CAIXA"), i.fieldByName("CAIXA").asString()},
                          {QStringLiteral("ANO"), i.fieldByName("ANO").asString()},
                          {QStringLiteral("NUMERO"), i.fieldByName("NUMERO").asString()},
                          {QStringLiteral("SEQ"), i.fieldByName("SEQ").asString()}});
}

// The year's last coupon number on this till.
int ultimo_numero_cupom() {
    // Depends on ano_atual, which FormCreate sets before it first asks for the number.
    return static_cast<int>(consulta_gerador_cupom_fiscal(dm_frente_caixa->Firebird, ano_atual));
}

// The coupon to cancel by the last number: the one before a management report, none for a
// number taken by anything but a sale.
int numero_cupom_cancelavel(db::Connection& banco, int n) {
    db::Statement st(
        banco,
        " SELECT TIPO_DOCUMENTO     FROM MOV_CUPOM_FISCAL     WHERE EMPRESA = :EMPRESA"
        "    AND CAIXA = :CAIXA        AND ANO = :ANO            AND NUMERO = :NUMERO   ");
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = numero_caixa;
    st.param("ANO") = ano_atual;
    st.param("NUMERO") = n;
    st.execute();
    // If number 120 is a sale (RV) the answer is 120; if it is RG the answer is 119; for another
    // type or a missing row it is 0.
    if (!st.next()) {
        return 0;
    }
    const QString tipo = st.field(0).asString();
    if (tipo == QLatin1String("RG")) {
        return n - 1;
    }
    return tipo == QLatin1String("RV") ? n : 0;
}

// The product's origin digit: the first character of its CST, none when that is no digit.
std::optional<int> origem_produto(const QString& tributo) {
    // A code of 160 gives origin 1; an empty code or one starting with a letter gives none.
    if (tributo.isEmpty() || !tributo.at(0).isDigit()) {
        return std::nullopt;
    }
    return tributo.at(0).digitValue();
}

// The defaults matter: a product that is not found keeps an empty code, so origem_produto finds no
// digit and the callers refuse it.
struct TributosProduto {
    bool encontrado = false;
    QString tributo_icms;
    double nacional = 0, importacao = 0, estadual = 0, municipal = 0;
};

// Reads the server only when the data origin says so and its module exists, otherwise the till.
// Callers therefore run aplica_origem_dados_frente_caixa first.
TributosProduto le_tributos_produto(int produto) {
    db::Connection& banco = origem_dados == QLatin1String("Servidor") && dm != nullptr
                                ? dm->Firebird
                                : dm_frente_caixa->Firebird;
    db::Statement st(banco,
                     "SELECT TRIBUTO_ICMS, ALIQUOTA_IMPOSTO_NACIONAL, ALIQUOTA_IMPOSTO_IMPORTACAO, "
                     "ALIQUOTA_IMPOSTO_ESTADUAL, ALIQUOTA_IMPOSTO_MUNICIPAL FROM CAD_PRODUTO "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = produto;
    st.execute();
    TributosProduto t;
    if (st.next()) {
        t.encontrado = true;
        t.tributo_icms = st.field(0).asString().trimmed();
        t.nacional = st.field(1).asDouble();
        t.importacao = st.field(2).asDouble();
        t.estadual = st.field(3).asDouble();
        t.municipal = st.field(4).asDouble();
    }
    return t;
}

[[noreturn]] void recusa_situacao_tributaria(const QString& descricao) {
    toca_aviso_sonoro();
    mostra_mensagem(QStringLiteral("Situação Tributária do Produto ") + descricao +
                        QStringLiteral(" Inválida. Verifique..."),
                    true);
    // The message above already leaves by an exception; this line keeps the noreturn promise that
    // the callers build on.
    throw Abort();  // not reached
}

// Drops just the row being typed. Changes already posted remain in the dataset, which is why the
// callers follow with cancelUpdates.
void fecha_pendentes(db::ClientDataSet& ds) {
    if (ds.state() == db::ClientDataSet::State::Insert ||
        ds.state() == db::ClientDataSet::State::Edit) {
        ds.cancel();
    }
}

// A cancelled coupon without a customer is the consumer's.
void marca_cancelado_consumidor(db::ClientDataSet& c) {
    c.fieldByName("STATUS").setAsString(kCancelado);
    if (c.fieldByName("CLIENTE").asInteger() < 1) {
        c.fieldByName("CLIENTE").setValue(1);
        c.fieldByName("NOME_CLIENTE").setAsString(QStringLiteral("VENDA A CONSUMIDOR"));
    }
}

}  // namespace gera_cupom

using namespace gera_cupom;

// Stops at the first product without an origin digit, since the refusal does not return. The data
// origin is applied before the loop because each product lookup depends on it.
void verifica_situacao_tributaria_produtos(const std::vector<std::pair<int, QString>>& produtos) {
    aplica_origem_dados_frente_caixa();
    for (const auto& [produto, descricao] : produtos) {
        if (!origem_produto(le_tributos_produto(produto).tributo_icms)) {
            recusa_situacao_tributaria(descricao);
        }
    }
}

// The company setting chooses between cutting and rounding: 10.129 becomes 10.12 when cut and
// 10.13 when rounded. Discount and total both pass through here, so they follow the same rule.
double valor_cupom_duas_casas(double valor) {
    if (empresa_caixa("UTILIZA_TRUNCAMENTO_VENDA") == QLatin1String("2")) {
        // A hair above the binary value, so that 2.97 cut stays 2.97.
        QString t = formata_valor_duas_casas(arredonda_valor(valor, 6));
        // The thousands points must go before the comma becomes a point: 1.234,56 turns into
        // 1234,56 and then 1234.56. In the other order the decimal mark would be removed too.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t.toDouble();
    }
    return arredonda_valor(valor, 2);
}

// Answers true when the rule does not apply: till off-line, no server module, or either setting
// other than 2. Otherwise the till's account needs an opening entry dated today or a balance above
// zero.
bool verifica_saldo_abertura_caixa() {
    const db::ClientDataSet& empresa_sessao = usa_impressora_fiscal != QLatin1String("Sim") && dm
                                                  ? dm->qryempresa
                                                  : dm_frente_caixa->qryempresa;
    const QString sincronizado = const_cast<db::ClientDataSet&>(empresa_sessao)
                                     .fieldByName("USA_DADOS_SINCRONIZADOS_ECF")
                                     .asString();
    if (!caixa_em_linha() || sincronizado != QLatin1String("2") || dm == nullptr) {
        return true;
    }
    if (dm->qryempresa.fieldByName("USA_ABERTURA_FECHAMENTO_CAIXA").asString() !=
        QLatin1String("2")) {
        return true;
    }
    // Stays 0 when the till has no row, and the two queries below then look for account 0.
    int conta = 0;
    {
        db::Statement st(dm->Firebird,
                         " SELECT CONTA                          FROM CAD_FRENTE_CAIXA "
                         "             WHERE EMPRESA = :EMPRESA              AND CADASTRO = "
                         ":CADASTRO        ");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = numero_caixa.toInt();
        st.execute();
        if (st.next()) {
            conta = st.field(0).asInteger();
        }
    }
    {
        db::Statement st(dm->Firebird,
                         " SELECT SEQ                             FROM CAD_IT_CONTA "
                         "                  WHERE EMPRESA = :EMPRESA               AND CONTA = "
                         ":CONTA                   AND HISTORICO = :HISTORICO           AND DATA "
                         "= :DATA                 ");
        st.param("EMPRESA") = empresa_atual;
        st.param("CONTA") = conta;
        // Matched as a whole text, so it must equal the history the opening entry was recorded
        // with.
        st.param("HISTORICO") = QStringLiteral("Lancto Abertura Caixa");
        st.param("DATA") = relogio().date();
        st.execute();
        if (st.next()) {
            return true;
        }
    }
    db::Statement st(dm->Firebird,
                     " SELECT SALDO                     FROM CAD_CONTA                WHERE "
                     "EMPRESA = :EMPRESA         AND CADASTRO = :CONTA      ");
    st.param("EMPRESA") = empresa_atual;
    st.param("CONTA") = conta;
    st.execute();
    // A missing account counts as no balance: both that and a balance of exactly 0 refuse the
    // sale.
    return st.next() && st.field(0).asDouble() > 0;
}

Tfrmmov_gera_cupom_fiscal::Tfrmmov_gera_cupom_fiscal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmmov_gera_cupom_fiscal"));
    setWindowTitle(
        QStringLiteral("Gera Cupom Fiscal ( Pedido Venda / Ordem de Serviço / Nota Fiscal )"));
    // A constructor that threw would leave the caller without a window. An Abort becomes the
    // cupom_interrompido flag instead, which the caller must read before sending items; other
    // exceptions still pass.
    try {
        FormCreate();
    } catch (const Abort&) {
        // The printer refused the new head or the coupon left open: the layer has spoken.
        cupom_interrompido = true;
    }
}

Tfrmmov_gera_cupom_fiscal::~Tfrmmov_gera_cupom_fiscal() {
    // The data module may already be gone when the window is destroyed, and the datasets belong to
    // it.
    if (dm_frente_caixa == nullptr) {
        return;
    }
    // Items are released before their head. Whatever was not saved is discarded, while rows
    // already saved stay in the till.
    for (db::ClientDataSet* ds : {&itens(), &cabecalho()}) {
        fecha_pendentes(*ds);
        if (ds->active() && ds->changeCount() > 0) {
            ds->cancelUpdates();
        }
        ds->close();
    }
}

// The order matters: session data first, then the interrupted sale, then the account check, the
// seller and finally the last coupon. Each refusal sets cupom_interrompido and returns before a
// new head is started.
void Tfrmmov_gera_cupom_fiscal::FormCreate() {
    carrega_dados_sessao_frente_caixa();
    // A sale a power cut left half made is settled before another starts on the printer; one
    // that cannot be settled now was told and is tried again at the next start.
    recupera_venda_interrompida();
    if (!verifica_saldo_abertura_caixa()) {
        cupom_interrompido = true;
        mostra_mensagem(QStringLiteral(
            "O Sistema Detectou que a Conta deste Caixa encontra-se com o Saldo Financeiro Zerado "
            "ou Negativo.\r\rPor favor, emita a Leitura X para informar o Saldo Inicial da "
            "Abertura Diária."));
        return;
    }
    cupom_interrompido = false;
    ecf::cupom_aberto = false;
    tela_contas_receber = busca_codigo_tela_frente_caixa(QStringLiteral("frmmov_contas_receber"));
    tela_cheque_recebido = busca_codigo_tela_frente_caixa(QStringLiteral("frmmov_cheque_recebido"));
    // The seller is settled before the last coupon is opened, because both the resumed and the new
    // coupon copy vendedor_cupom.
    if (!seleciona_vendedor_cupom()) {
        cupom_interrompido = true;
        return;
    }
    // The year must be set before the next line: it is part of the key for the last number and for
    // the coupon itself.
    ano_atual = relogio().date().year();
    abre_cupom_frente_caixa(ultimo_numero_cupom());
    db::ClientDataSet& c = cabecalho();
    // No coupon yet, or a last one already billed or cancelled, leaves nothing to settle.
    if (c.isEmpty() || c.fieldByName("STATUS").asString() != kAberto) {
        prepara_novo_cupom();
        return;
    }
    // Only a coupon of this same document is continued: another document's items would end up
    // on it.
    const bool mesmo_documento =
        !tipo_documento.trimmed().isEmpty() &&
        c.fieldByName("DOCUMENTO").asString() == tipo_documento &&
        c.fieldByName("SERIE_DOCUMENTO").asInteger() == serie_documento.trimmed().toInt() &&
        c.fieldByName("NUMERO_DOCUMENTO").asInteger() == numero_documento;
    if (mesmo_documento &&
        mostra_confirmacao(QStringLiteral(
            "O Sistema Detectou que o Último Cupom Fiscal encontra-se \"Aberto\"\rDesejas "
            "Continuar a Venda do Cupom Fiscal ?"))) {
        retoma_cupom();
        return;
    }
    // Reached when the open coupon belongs to another document or the operator declined to
    // continue it. Unless the printer cancels it, no new head may be started.
    if (!cancela_cupom_aberto()) {
        cupom_interrompido = true;
        return;
    }
    prepara_novo_cupom();
}

// Discards unsaved changes and opens the head for the given number. The items get the same key but
// stay closed, so a caller that needs them opens them itself.
void Tfrmmov_gera_cupom_fiscal::abre_cupom_frente_caixa(int numero) {
    Tdm_frente_caixa& f = *dm_frente_caixa;
    // The parameters take effect on opening, so both datasets are emptied of pending changes and
    // closed first, the items before their head.
    for (db::ClientDataSet* ds : {&itens(), &cabecalho()}) {
        fecha_pendentes(*ds);
        if (ds->active() && ds->changeCount() > 0) {
            ds->cancelUpdates();
        }
        ds->close();
    }
    for (db::Provider* p : {&f.MOV_CUPOM_FISCAL, &f.MOV_IT_CUPOM_FISCAL}) {
        p->param("EMPRESA") = empresa_atual;
        p->param("CAIXA") = numero_caixa;
        p->param("ANO") = ano_atual;
        p->param("NUMERO") = numero;
    }
    cabecalho().open();
}

// Rebuilds in memory what the interrupted run had: the running totals, the numbers and the count
// of items sold. The caller then sends its items again from the first one.
void Tfrmmov_gera_cupom_fiscal::retoma_cupom() {
    db::ClientDataSet& c = cabecalho();
    itens().open();
    vendedor_selecionado = vendedor_cupom;
    totais_acumulados_cupom.fill(0);
    // The totals come from the saved head, so items added from here on continue the sums instead
    // of starting at zero.
    for (int k = 0; k < kQuantidadeTotaisCupom; ++k) {
        totais_acumulados_cupom[k] = numero(c, kColunasTotaisCupom[k]);
    }
    numero_cupom_frente_caixa = c.fieldByName("NUMERO").asInteger();
    numero_cupom_impressora = c.fieldByName("NUMERO_CUPOM_FISCAL").asInteger();
    // One below the saved counter and never negative: 58 gives 57, and 0 stays 0.
    contador_cupom_fiscal_impressora =
        std::max(0, c.fieldByName("NUMERO_CONTADOR_CUPOM_FISCAL").asInteger() - 1);
    // With three rows saved, the first three items sent are matched to them without printing, and
    // the fourth is the first one sold.
    itens_ja_vendidos = itens().recordCount();
    itens_pulados_ = 0;
    solicita_desconto_item = false;
    // The printer's coupon is still open; without this the next item sold would open another.
    ecf::cupom_aberto = true;
}

bool Tfrmmov_gera_cupom_fiscal::cancela_cupom_aberto() {
    db::ClientDataSet& c = cabecalho();
    // Must be constructed before poe(), while the globals still describe the document the new
    // coupon is for.
    const DocumentoCancelamento documento;
    documento.poe(c);
    tela_sistema_atual = busca_codigo_tela_frente_caixa(QStringLiteral("frmmov_cupom_fiscal"));
    const bool cancelado = ecf::cancela_cupom_impressora_fiscal();
    // The till's record follows the printer: if the printer did not cancel, the coupon stays open
    // in the database too.
    if (cancelado) {
        marca_cupom_cancelado_frente_caixa();
        dm_frente_caixa->transfere_dados_servidor();
    }
    // Runs whether the printer agreed or not, so the new coupon is made for the caller's document
    // and not for the cancelled one.
    documento.restaura();
    return cancelado;
}

bool Tfrmmov_gera_cupom_fiscal::seleciona_vendedor_cupom() {
    // Accepts a seller of this company or one tied to no company, and tells only whether the row
    // exists.
    const auto le_vendedor = [](int codigo) {
        db::Statement st(obtem_conexao_frente_caixa(),
                         "SELECT CADASTRO, NOME, TIPO_VENDEDOR, VEN_COMISSAO\nFROM CAD_PESSOA\n"
                         "WHERE (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL)\nAND CADASTRO = "
                         ":CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        return st.next();
    };
    // A seller already chosen is checked again but not asked for, so consecutive coupons keep the
    // same one.
    if (vendedor_cupom >= 1) {
        return le_vendedor(vendedor_cupom);
    }
    aplica_origem_dados_frente_caixa();
    // Cleared so that a lookup closed without a choice is not mistaken for an earlier answer.
    texto_retorno.clear();
    codigo_retorno = 0;
    // Limits the shared person lookup to sellers; the other kinds must be switched off because the
    // flags are global and may remain from another screen.
    consulta_vendedores = true;
    consulta_clientes = consulta_fornecedores = consulta_funcionarios = consulta_transportadoras =
        consulta_convenios = false;
    abreTela(QStringLiteral("frmcons_pessoa"), this);
    titulo_tela_atual = windowTitle();
    // The choice is read back through the till's connection, so a person the seller query does not
    // find there is refused.
    if (codigo_retorno <= 0 || !le_vendedor(codigo_retorno)) {
        return false;
    }
    vendedor_cupom = codigo_retorno;
    return true;
}

// Clears what the previous coupon left in the globals, then appends a new head. The resets come
// first because the append already reaches the printer and may abort.
void Tfrmmov_gera_cupom_fiscal::prepara_novo_cupom() {
    vendedor_selecionado = vendedor_cupom;
    totais_acumulados_cupom.fill(0);
    valor_venda_crediario = 0;
    ecf::silencia_erro_impressora = false;
    ignora_contadores_cupom = false;
    serie_documento_nao_fiscal.clear();
    numero_documento_nao_fiscal = 0;
    tipo_documento_cupom = QStringLiteral("RV");
    if (dm_frente_caixa->cdsfrente_caixa.active() &&
        dm_frente_caixa->cdsfrente_caixa.fieldByName("UTILIZA_TEF").asString() ==
            QLatin1String("2")) {
        estado_comprovante_tef = false;
    }
    solicita_desconto_item = false;
    ecf::cupom_aberto = false;
    // No rows are already sold on a new coupon, so no item sent is skipped.
    itens_ja_vendidos = itens_pulados_ = 0;
    db::ClientDataSet& c = cabecalho();
    // A row left half typed or unsaved would otherwise go into the database with the new coupon.
    for (db::ClientDataSet* ds : {&itens(), &c}) {
        fecha_pendentes(*ds);
        if (ds->active() && ds->changeCount() > 0) {
            ds->cancelUpdates();
        }
    }
    if (!c.active()) {
        c.open();
    }
    c.append();  // the till data module reads the printer's counters; a failure aborts
    Tdm_frente_caixa& f = *dm_frente_caixa;
    // Reopened only after the append, so that the items are read under the new head's number.
    itens().close();
    f.MOV_IT_CUPOM_FISCAL.param("EMPRESA") = empresa_atual;
    f.MOV_IT_CUPOM_FISCAL.param("CAIXA") = numero_caixa;
    f.MOV_IT_CUPOM_FISCAL.param("ANO") = ano_atual;
    f.MOV_IT_CUPOM_FISCAL.param("NUMERO") = numero_cupom_frente_caixa;
    itens().open();
}

// Fills the current item row but neither posts nor prints it; vende_item_cupom must follow for the
// same item. The taxes depend on the total, the total on the discount, and the discount on the
// rounded quantity and price, so the steps cannot be swapped freely.
void Tfrmmov_gera_cupom_fiscal::adiciona_item_cupom(
    int produto, const QString& codigo_barra, const QString& descricao, const QString& referencia,
    const QString& unidade, const QString& tributo_icms, const QString& pis_cofins,
    const QString& tipo, const QString& indicador_calculo, const QString& mercadoria_manufaturada,
    double valor_unitario, double quantidade, double percentual_desconto, double aliquota_icms,
    double preco_custo, double custo_medio) {
    db::ClientDataSet& it = itens();
    db::ClientDataSet& c = cabecalho();
    // An item already on the resumed coupon: the row already sold stands for it.
    pula_item_ = itens_pulados_ < itens_ja_vendidos;
    if (pula_item_) {
        fecha_pendentes(it);
        // Record numbers start at 1 and the skipped count at 0: with none skipped yet, the first
        // item stands on record 1.
        it.setRecNo(itens_pulados_ + 1);
        return;
    }
    aplica_origem_dados_frente_caixa();
    // The approximate taxes need the product's origin digit: a product without one is refused
    // before it reaches the printer.
    const TributosProduto tributos = le_tributos_produto(produto);
    const std::optional<int> origem = origem_produto(tributos.tributo_icms);
    if (!origem) {
        recusa_situacao_tributaria(descricao);
    }

    fecha_pendentes(it);
    it.append();
    it.fieldByName("PRODUTO").setValue(produto);
    // A product without a barcode is identified on the coupon by its own code.
    it.fieldByName("CODIGO_BARRA")
        .setAsString(codigo_barra.trimmed().isEmpty() ? QString::number(produto) : codigo_barra);
    double percentual = percentual_desconto;
    // Zero means that the document brought no discount, so the one for the quantity sold applies,
    // if there is one.
    if (percentual == 0) {
        percentual = obtem_percentual_desconto_quantidade(produto, quantidade);
    }
    int casas_preco = empresa_caixa("QTDE_CASA_DECIMAL_PRECO_VENDA").toInt();
    // Keeps the price between 2 and 6 decimals: a setting of 0 works as 2, and 8 works as 6.
    casas_preco = casas_preco < 2 ? 2 : (casas_preco > 6 ? 6 : casas_preco);
    it.fieldByName("DESCRICAO_PRODUTO").setAsString(descricao);
    it.fieldByName("REFERENCIA_PRODUTO").setAsString(referencia.left(25));
    it.fieldByName("UNIDADE_PRODUTO").setAsString(unidade);
    it.fieldByName("QUANTIDADE").setValue(arredonda_valor(quantidade, 3));
    // Everything after this reads the rounded price and quantity back from the row, so that the
    // total agrees with what is printed.
    it.fieldByName("VALOR").setValue(arredonda_valor(valor_unitario, casas_preco));
    it.fieldByName("PERCENTUAL_DESCONTO").setValue(arredonda_valor(percentual, 3));
    it.fieldByName("TIPO_INDICADOR_CALCULO").setAsString(indicador_calculo);
    it.fieldByName("TIPO_MERCADORIA_MANUFATURADA").setAsString(mercadoria_manufaturada);

    if (solicita_desconto_item) {
        // Starts from zero so that a discount from an earlier item cannot reach this one.
        valor_desconto_item = percentual_desconto_item = 0;
        valor_total_documento = numero(it, "VALOR");
        confirmado = false;
        produto_selecionado = produto;
        TrocaDescontoProduto troca;
        troca.produto_selecionado = produto;
        troca.valor_unitario = numero(it, "VALOR");
        troca.quantidade_item = numero(it, "QUANTIDADE");
        // The dialog frees itself when it closes.
        (new Tfrmmov_cupom_fiscal_desconto_produto(troca, this))->exec();
        titulo_tela_atual = windowTitle();
        // The request covers a single item; it must be set again to ask for another.
        solicita_desconto_item = false;
        confirmado = troca.confirmado;
        // Declining the dialog drops the row before anything is printed or saved, and the Abort
        // stops the caller from going on to sell it.
        if (!confirmado) {
            it.cancel();
            throw Abort();
        }
        quantidade_item = troca.quantidade_item;
        percentual_desconto_item = troca.percentual_desconto_item;
        valor_desconto_item = troca.valor_desconto_item;
        // The dialog may have changed the quantity, so it goes back into the row before the total
        // is worked out.
        it.fieldByName("QUANTIDADE").setValue(arredonda_valor(quantidade_item, 3));
        it.fieldByName("PERCENTUAL_DESCONTO")
            .setValue(arredonda_valor(percentual_desconto_item, 3));
    } else {
        // The discount in money: 3 units at 10.00 with 5 percent give 1.50, and the total below
        // becomes 28.50.
        valor_desconto_item =
            valor_cupom_duas_casas(numero(it, "QUANTIDADE") * numero(it, "VALOR") *
                                   numero(it, "PERCENTUAL_DESCONTO") / 100);
    }
    const double total = valor_cupom_duas_casas(numero(it, "QUANTIDADE") * numero(it, "VALOR") -
                                                valor_desconto_item);
    it.fieldByName("TOTAL").setValue(total);
    // A blank code leaves the row's own value, which is why the CST is read back from the row
    // further down and not from the parameter.
    if (!tributo_icms.trimmed().isEmpty()) {
        it.fieldByName("TRIBUTO_ICMS").setAsString(tributo_icms);
    }
    // Zeroed first because the branches below write just the taxes that apply; the totaliser code
    // and vende_item_cupom read some of these columns in every case.
    for (const char* coluna : {"ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS", "BASE_PIS", "VALOR_PIS",
                               "BASE_COFINS", "VALOR_COFINS", "BASE_ISS", "VALOR_ISS"}) {
        it.fieldByName(coluna).setValue(0.0);
    }
    const QString cst = it.fieldByName("TRIBUTO_ICMS").asString();
    if (tipo != kServico) {
        // These three codes carry no ICMS on the coupon, even if the caller passes a rate above
        // zero.
        const bool sem_icms = cst == QLatin1String("040") || cst == QLatin1String("041") ||
                              cst == QLatin1String("060");
        if (!sem_icms && aliquota_icms > 0) {
            it.fieldByName("ALIQUOTA_ICMS").setValue(arredonda_valor(aliquota_icms, 2));
            // The base is the total after discount: 18 percent of 28.50 gives 5.13.
            it.fieldByName("BASE_ICMS").setValue(total);
            it.fieldByName("VALOR_ICMS").setValue(arredonda_valor(aliquota_icms * total / 100, 2));
        }
    } else if (numero(c, "ALIQUOTA_ISS") > 0) {
        // The service rate comes from the coupon's head. vende_item_cupom later takes a BASE_ISS
        // above zero as the sign that the row is a service.
        it.fieldByName("BASE_ISS").setValue(total);
        it.fieldByName("VALOR_ISS")
            .setValue(arredonda_valor(numero(c, "ALIQUOTA_ISS") * total / 100, 2));
    }
    // PIS and COFINS are independent: each is filled only if the head has a rate for it, both on
    // the item's total after discount.
    if (pis_cofins == QLatin1String("2")) {
        for (const auto& [aliquota, base, valor] :
             {std::tuple{"ALIQUOTA_PIS", "BASE_PIS", "VALOR_PIS"},
              std::tuple{"ALIQUOTA_COFINS", "BASE_COFINS", "VALOR_COFINS"}}) {
            if (numero(c, aliquota) > 0) {
                it.fieldByName(base).setValue(total);
                it.fieldByName(valor).setValue(
                    arredonda_valor(numero(c, aliquota) * total / 100, 2));
            }
        }
    }
    // Built after the ICMS rate has been settled, since the code depends on the rate in the row
    // and not on the one passed in.
    it.fieldByName("TOTALIZADOR_PARCIAL")
        .setAsString(monta_codigo_aliquota_ecf(tipo, cst, numero(it, "ALIQUOTA_ICMS")));
    it.fieldByName("PRECO_CUSTO").setValue(arredonda_valor(preco_custo, 3));
    it.fieldByName("CUSTO_MEDIO").setValue(arredonda_valor(custo_medio, 3));

    const int o = *origem;
    // The origin digit picks one of two federal rates: 0, 3, 4 and 5 take the national rate and
    // the remaining digits the import rate, the other staying at zero. The state and municipal
    // rates apply to either group.
    const bool nacional = o == 0 || o == 3 || o == 4 || o == 5;
    const struct {
        const char* aliquota;
        const char* valor;
        double taxa;
    } aproximados[] = {
        {"ALIQUOTA_IMPOSTO_NACIONAL", "VALOR_IMPOSTO_NACIONAL", nacional ? tributos.nacional : 0},
        {"ALIQUOTA_IMPOSTO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO",
         nacional ? 0 : tributos.importacao},
        {"ALIQUOTA_IMPOSTO_ESTADUAL", "VALOR_IMPOSTO_ESTADUAL", tributos.estadual},
        {"ALIQUOTA_IMPOSTO_MUNICIPAL", "VALOR_IMPOSTO_MUNICIPAL", tributos.municipal},
    };
    // Kept to three decimals: 13.45 percent of 28.50 is 3.83325, stored as 3.833.
    for (const auto& a : aproximados) {
        it.fieldByName(a.aliquota).setValue(a.taxa);
        it.fieldByName(a.valor).setValue(arredonda_valor(total * a.taxa / 100, 3));
    }
}

// Sells the row prepared by adiciona_item_cupom. The printer acts first and the database second,
// because a printed item can be cancelled by command if the save fails.
void Tfrmmov_gera_cupom_fiscal::vende_item_cupom() {
    // The item was matched to a row already printed; counting it here moves the next
    // adiciona_item_cupom on to the following row.
    if (pula_item_) {
        pula_item_ = false;
        ++itens_pulados_;
        return;
    }
    db::ClientDataSet& it = itens();
    db::ClientDataSet& c = cabecalho();
    // This and the price check come before the first printer command, and their messages do not
    // return, so a refused item leaves nothing on paper.
    if (!(numero(it, "QUANTIDADE") > 0)) {
        toca_aviso_sonoro();
        mostra_mensagem(
            QStringLiteral("Quantidade do Produto não Informado ou Inválido. Verifique..."), true);
    }
    if (!(numero(it, "VALOR") > 0)) {
        toca_aviso_sonoro();
        mostra_mensagem(QStringLiteral("Preço do Produto não Informado ou Inválido. Verifique..."),
                        true);
    }
    // The printer's coupon is opened with the first item actually sold, so a head without items
    // never opens one.
    if (!ecf::cupom_aberto) {
        // The head takes the printer's date and time so that the record matches the paper; if the
        // clock cannot be read, the values already there remain.
        if (ecf::le_data_hora_impressora_fiscal()) {
            const QDateTime momento = ecf::momento_impressora_fiscal();
            c.edit();
            c.fieldByName("EMISSAO").setValue(momento.date());
            c.fieldByName("HORA").setValue(momento.time());
            c.post();
        }
        erro_impressora_fiscal = false;
        // The stage is recorded before the command is sent, so that an interruption between the
        // two still leaves a trace of what was under way.
        grava_etapa_venda(c, etapa_venda::kAbertura);
        ecf::abre_cupom_impressora_fiscal();
    }
    const bool servico = numero(it, "BASE_ISS") > 0;
    // Written before the item is printed, with its SEQ, so that the record names the very item in
    // progress.
    grava_etapa_venda(c, etapa_venda::item(it.fieldByName("SEQ").asInteger()));
    // The discount goes in as an amount, taken from the global adiciona_item_cupom left behind.
    // Another item prepared in between would replace it.
    ecf::vende_item_impressora_fiscal(
        it.fieldByName("PRODUTO").asInteger(), it.fieldByName("CODIGO_BARRA").asString(),
        it.fieldByName("DESCRICAO_PRODUTO").asString(),
        it.fieldByName("UNIDADE_PRODUTO").asString(),
        servico ? kServico : QStringLiteral("Produto"), it.fieldByName("TRIBUTO_ICMS").asString(),
        numero(it, "QUANTIDADE"), numero(it, "VALOR"), valor_desconto_item,
        servico ? numero(c, "ALIQUOTA_ISS") : numero(it, "ALIQUOTA_ICMS"));
    // The row has not been posted at this point, so an item the printer refused is not saved as
    // sold.
    if (erro_impressora_fiscal) {
        throw Abort();
    }
    ponto_falha(ponto_venda::kItemImpresso);
    // Posted only after the printer accepted it; the save that follows covers the head and this
    // one item.
    it.post();
    salva_cupom_frente_caixa(false);
    if (erro_gravacao) {
        // The till refused what the printer printed: the printer takes the item back so both
        // agree, and the sale stops here.
        it.revertRecord();
        c.revertRecord();
        ecf::cancela_item_impressora_fiscal();
        cupom_interrompido = true;
        throw Abort();
    }
    ponto_falha(ponto_venda::kItemGravado);
}

void Tfrmmov_gera_cupom_fiscal::cancela_ultimo_item() {
    // Example: three items are on the resumed coupon and two have been replayed, so the cursor
    // stands on record 2. The cancellation was already made in the earlier run, and repeating it
    // would reach the printer again.
    if (itens_pulados_ > 0 && itens_pulados_ <= itens_ja_vendidos &&
        itens().recNo() == itens_pulados_) {
        // The caller repeats the cancellation of an item the resumed coupon already holds.
        return;
    }
    db::ClientDataSet& it = itens();
    // Recorded ahead of the printer command, as in the sale, with the SEQ of the row the cursor is
    // on.
    grava_etapa_venda(cabecalho(), etapa_venda::cancela_item(it.fieldByName("SEQ").asInteger()));
    ecf::cancela_item_impressora_fiscal();
    // The row stays, marked as cancelled: the printed coupon shows both the item and its
    // cancellation, and the sequence keeps its numbers.
    it.edit();
    it.fieldByName("STATUS").setAsString(kCancelado);
    it.post();
    salva_cupom_frente_caixa(false);
}

// Names the rows whose digests go with this save, then saves head and items together. The outcome
// is left in erro_gravacao, which the caller must check; a refused save does not come back as a
// return value.
void Tfrmmov_gera_cupom_fiscal::salva_cupom_frente_caixa(bool todos_itens) {
    db::ClientDataSet& c = cabecalho();
    db::ClientDataSet& it = itens();
    std::vector<RegistroHash> lista{hash_cabecalho(c)};
    if (todos_itens) {
        // Walks a clone so that the cursor of the real dataset stays on the current item, which
        // the callers still use.
        db::ClientDataSet copia;
        copia.cloneCursor(it);
        for (copia.first(); !copia.eof(); copia.next()) {
            lista.push_back(hash_item(copia));
        }
    } else if (!it.isEmpty()) {
        lista.push_back(hash_item(it));
    }
    // Handed over before the save, because the digests are dealt with while it runs.
    registros_hash = std::move(lista);
    erro_gravacao = false;
    // Nothing pending counts as success: erro_gravacao has just been cleared and stays so.
    if (c.changeCount() == 0 && it.changeCount() == 0) {
        return;
    }
    erro_gravacao = !salva_alteracoes(dm_frente_caixa->Firebird, {&c, &it});
}

// Closes the sale: writes the totals into the head, saves, runs the payment screen and reads the
// coupon again. cupom_faturado then tells from the fresh status whether it was billed.
void Tfrmmov_gera_cupom_fiscal::totaliza_cupom(double valor_desconto, double valor_acrescimo) {
    db::ClientDataSet& c = cabecalho();
    c.edit();
    const double desconto = arredonda_valor(valor_desconto, 2);
    const double acrescimo = arredonda_valor(valor_acrescimo, 2);
    c.fieldByName("VALOR_DESCONTO").setValue(desconto);
    c.fieldByName("VALOR_JUROS").setValue(acrescimo);
    // Products 100.00, services 20.00, surcharge 5.00 and discount 10.00 give 115.00. Both
    // adjustments are rounded first, so the total agrees with the stored columns.
    c.fieldByName("TOTAL_CUPOM_FISCAL")
        .setValue(arredonda_valor(
            numero(c, "TOTAL_PRODUTO") + numero(c, "TOTAL_SERVICO") + acrescimo - desconto, 2));
    c.post();
    // Takes in every item, not just the current one, so that all digests of the coupon are renewed
    // before payment.
    salva_cupom_frente_caixa(true);
    numero_documento = c.fieldByName("NUMERO").asInteger();
    // Kept because the payment screen may replace the global title with its own.
    const QString titulo = titulo_tela_atual;
    std::unique_ptr<QDialog> pagamento =
        criaTela(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento"), this);
    if (!pagamento) {
        mostra_mensagem(
            QStringLiteral("A tela de Formas de Pagamento não está disponível nesta "
                           "versão do sistema. Verifique..."));
    } else if (ecf::mostra_forma_pagamento) {
        pagamento->exec();
    }
    // The payment screen is destroyed before the datasets it may have used are closed and
    // reopened.
    pagamento.reset();
    titulo_tela_atual = titulo;
    // The head in memory dates from before the payment; reopening brings in the status the payment
    // stored.
    abre_cupom_frente_caixa(numero_documento);
    itens().open();
}

// A coupon whose payment was abandoned is still open in the database and gives false, as does a
// closed or empty dataset.
bool Tfrmmov_gera_cupom_fiscal::cupom_faturado() const {
    db::ClientDataSet& c = cabecalho();
    return c.active() && !c.isEmpty() && c.fieldByName("STATUS").asString() == kFaturado;
}

bool Tfrmmov_gera_cupom_fiscal::autoriza_cancelamento() {
    // The password is asked only when the company setting is 2; otherwise the operator's
    // confirmation is enough.
    if (empresa_caixa("USA_SENHA_CANCELAMENTO_ECF") != QLatin1String("2")) {
        return true;
    }
    return pede_senha_prevencao_frente_caixa();
}

// Returns true only if the printer cancelled the coupon. The order is confirmation, password,
// printer, record, so a refusal at any step leaves the coupon as it was.
bool Tfrmmov_gera_cupom_fiscal::cancela_ultimo_cupom() {
    const int n = numero_cupom_cancelavel(dm_frente_caixa->Firebird, ultimo_numero_cupom());
    abre_cupom_frente_caixa(n);
    db::ClientDataSet& c = cabecalho();
    // The till may no longer hold the coupon, or the last number may not belong to a sale; the
    // server is then tried by the same rule.
    if (c.isEmpty()) {
        return cancela_ultimo_cupom_servidor();
    }
    const QString status = c.fieldByName("STATUS").asString();
    if (status != kAberto && status != kFaturado) {
        mostra_mensagem(
            QStringLiteral("O Referido Cupom Fiscal já se Encontra Cancelado. Verifique..."));
        return false;
    }
    if (!mostra_confirmacao(status == kFaturado
                                ? QStringLiteral("Desejas Cancelar o Último Cupom Fiscal Emitido ?")
                                : QStringLiteral("Desejas Cancelar o Cupom Fiscal Aberto ?"))) {
        return false;
    }
    bool cancelado = false;
    if (autoriza_cancelamento()) {
        // Here the globals are not restored afterwards but cleared below, since no new coupon
        // follows for the caller's document.
        DocumentoCancelamento anterior;
        anterior.poe(c);
        if (ecf::cancela_cupom_impressora_fiscal()) {
            // Marked only after the printer confirmed, then sent to the server so that both
            // databases show the cancellation.
            marca_cupom_cancelado_frente_caixa();
            dm_frente_caixa->transfere_dados_servidor();
            cancelado = true;
        }
    }
    documento_referencia.clear();
    tipo_documento.clear();
    serie_documento.clear();
    cliente_selecionado = 0;
    // For a billed coupon a printer error stops the whole operation; for one still open the caller
    // just gets false.
    if (status == kFaturado && erro_impressora_fiscal) {
        cupom_interrompido = true;
        throw Abort();
    }
    return cancelado;
}

// The same key as on the till, but through the server's data module. Only the head is opened; the
// items just receive their parameters.
void Tfrmmov_gera_cupom_fiscal::abre_cupom_servidor(int numero) {
    db::ClientDataSet& c = dm->cdscupom_fiscal;
    c.close();
    for (db::Provider* p : {&dm->MOV_CUPOM_FISCAL, &dm->MOV_IT_CUPOM_FISCAL}) {
        p->param("EMPRESA") = empresa_atual;
        p->param("CAIXA") = numero_caixa;
        p->param("ANO") = ano_atual;
        p->param("NUMERO") = numero;
    }
    c.open();
}

bool Tfrmmov_gera_cupom_fiscal::cancela_ultimo_cupom_servidor() {
    if (dm == nullptr || !reconecta_banco_servidor()) {
        mostra_mensagem(
            QStringLiteral("Não Foi Possível Estabelecer Conexão com o Servidor. Verifique..."));
        return false;
    }
    // The number still comes from the till's counter, while the type of that document is looked up
    // on the server.
    const int n = numero_cupom_cancelavel(dm->Firebird, ultimo_numero_cupom());
    abre_cupom_servidor(n);
    db::ClientDataSet& c = dm->cdscupom_fiscal;
    if (c.isEmpty()) {
        mostra_mensagem(QStringLiteral(
            "O Sistema não Conseguiu Localizar o Último Cupom Fiscal Emitido. Verifique..."));
        return false;
    }
    const QString status = c.fieldByName("STATUS").asString();
    if (status != kAberto && status != kFaturado) {
        mostra_mensagem(
            QStringLiteral("O Referido Cupom Fiscal já se Encontra Cancelado. Verifique..."));
        return false;
    }
    // The password is asked only after a yes, because the second condition is not evaluated when
    // the first already refuses.
    if (!mostra_confirmacao(QStringLiteral("Desejas Cancelar o Último Cupom Fiscal Emitido ?")) ||
        !autoriza_cancelamento()) {
        return false;
    }
    DocumentoCancelamento anterior;
    // The cheque lookup, and later the cheque query in marca_cupom_cancelado_servidor, find the
    // coupon through these globals, so they are cleared only at the end.
    anterior.poe(c);
    tipo_movimento_cheque = QStringLiteral("Venda/Receita");
    // Cleared first, so that a true after the lookup is the lookup's own answer and not one left
    // by another screen.
    confirmado = false;
    const QString titulo = titulo_tela_atual;
    // The coupon's cheques must still be in hand; without the lookup that says so, nothing is
    // cancelled.
    const bool aberta = abreTela(QStringLiteral("frmcons_situacao_cheque_contas_receber"), this);
    titulo_tela_atual = titulo;
    tela_sistema_atual = busca_codigo_tela_frente_caixa(QStringLiteral("frmmov_cupom_fiscal"));
    bool cancelado = false;
    if (!aberta) {
        mostra_mensagem(QStringLiteral(
            "A tela de Situação dos Cheques não está disponível nesta versão do sistema. Não é "
            "possível cancelar o Cupom Fiscal. Verifique..."));
    } else if (confirmado && ecf::cancela_cupom_impressora_fiscal()) {
        // Reached only when the lookup confirmed and the printer cancelled, tested in that order:
        // cheques no longer in hand keep the command from being sent.
        marca_cupom_cancelado_servidor();
        cancelado = true;
    }
    documento_referencia.clear();
    tipo_documento.clear();
    serie_documento.clear();
    cliente_selecionado = 0;
    // The globals above are cleared before this Abort, so an interrupted cancellation does not
    // leave its document selected.
    if (erro_impressora_fiscal) {
        cupom_interrompido = true;
        throw Abort();
    }
    return cancelado;
}

namespace gera_cupom {

// The sales orders billed by the coupon go back to "Pendente": only the orders of this till's
// coupon of that year, the number alone repeats across tills and years.
// Their digests are made again with the status, in the same transaction (one already broken
// stays so): the connection's own, where the digest routines read the rows.
void reabre_pedidos_cupom(const QString& caixa, int ano, int numero) {
    // Joins a transaction already running on the connection or starts its own; only one started
    // here is committed or rolled back here.
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    const bool propria = !tx.active();
    if (propria) {
        tx.start();
    }
    std::vector<RegistroHash> chamador;
    // The digest routines work on the global list, so the caller's entries are set aside and this
    // function's orders take their place. Both exits swap them back.
    std::swap(chamador, registros_hash);
    try {
        db::Statement pedidos(dm->Firebird,
                              "SELECT NUMERO FROM MOV_PEDIDO_VENDA WHERE EMPRESA = :EMPRESA AND CAIXA_ECF = :CAIXA "
                              "AND ANO_ECF = :ANO AND NUMERO_ECF = :NUMERO ORDER BY NUMERO",
                              &tx);
        // The query and the update share these parameters, so the orders listed for digests are
        // the same ones whose status changes.
        const auto doCupom = [&](db::Statement& st) {
            st.param("EMPRESA") = empresa_atual;
            st.param("CAIXA") = caixa.toInt();
            st.param("ANO") = ano;
            st.param("NUMERO") = numero;
        };
        doCupom(pedidos);
        pedidos.execute();
        while (pedidos.next()) {
            registros_hash.push_back(registro_hash(QStringLiteral("MOV_PEDIDO_VENDA"),
                                                   {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                                    {QStringLiteral("NUMERO"), pedidos.field(0).asString()}}));
        }
        pedidos.close();
        // The check must come before the update, while the rows still match their stored digests;
        // afterwards a row altered outside the system could not be told from one altered here.
        verifica_hash_registros(dm->Firebird);
        db::Statement st(dm->Firebird,
                         " UPDATE MOV_PEDIDO_VENDA     SET STATUS = 'Pendente'   WHERE EMPRESA = "
                         ":EMPRESA    AND CAIXA_ECF = :CAIXA    AND ANO_ECF = :ANO "
                         "   AND NUMERO_ECF = :NUMERO ",
                         &tx);
        doCupom(st);
        st.execute();
        st.close();
        // Runs after the update and before the commit, so that the status and its digest become
        // visible together.
        grava_hash_registros(dm->Firebird);
        if (propria) {
            tx.commit();
        }
    } catch (...) {
        // The caller's list is restored even on failure, before the exception goes on.
        std::swap(chamador, registros_hash);
        if (propria && tx.active()) {
            tx.rollback();
        }
        throw;
    }
    std::swap(chamador, registros_hash);
}

}  // namespace gera_cupom

// Marks the till's current coupon as cancelled. The optional function runs inside the same
// transaction just before the commit, so its work stands or falls with the cancellation. Success
// is reported through erro_gravacao.
void marca_cupom_cancelado_caixa(const std::function<void()>& na_mesma_transacao) {
    db::ClientDataSet& c = cabecalho();
    // An item still being typed belongs to no printed line and must not be saved with the
    // cancelled coupon.
    fecha_pendentes(itens());
    // A head already in edit mode is used as it is, keeping the values set in it.
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    // Must run before the status is overwritten: an open coupon has no closing time yet and takes
    // the printer's, while a billed one keeps its own.
    if (c.fieldByName("STATUS").asString() == kAberto) {
        const QDateTime fim = ecf::momento_impressora_fiscal();
        c.fieldByName("DATA_FINAL_EMISSAO").setValue(fim.date());
        c.fieldByName("HORA_FINAL_EMISSAO").setValue(fim.time());
    }
    marca_cancelado_consumidor(c);
    c.post();
    // The key is copied out before the save, for the reopening of the orders that follows it.
    const QString caixa = c.fieldByName("CAIXA").asString();
    const int ano = c.fieldByName("ANO").asInteger();
    const int numero_cupom = c.fieldByName("NUMERO").asInteger();
    registros_hash = {hash_cabecalho(c)};
    EtapasGravacao etapas;
    etapas.antesConfirmar = na_mesma_transacao;
    erro_gravacao =
        !salva_alteracoes(dm_frente_caixa->Firebird, {&c}, RepeticaoGravacao{1}, etapas);
    // The orders are on the server, so they are reopened only when it can be reached and the
    // till's own save succeeded.
    if (!erro_gravacao && caixa_em_linha() && dm != nullptr) {
        reabre_pedidos_cupom(caixa, ano, numero_cupom);
    }
}

void Tfrmmov_gera_cupom_fiscal::marca_cupom_cancelado_frente_caixa() {
    marca_cupom_cancelado_caixa();
}

// Cancels the coupon in the server's database together with its cheques and settlements, then
// reopens its orders and renews the digests. Needs the head opened by abre_cupom_servidor and the
// document globals still set to this coupon.
void Tfrmmov_gera_cupom_fiscal::marca_cupom_cancelado_servidor() {
    db::ClientDataSet& c = dm->cdscupom_fiscal;
    c.edit();
    marca_cancelado_consumidor(c);
    c.post();
    const QString caixa = c.fieldByName("CAIXA").asString();
    const int ano = c.fieldByName("ANO").asInteger();
    const int numero_cupom = c.fieldByName("NUMERO").asInteger();
    const QString documento = c.fieldByName("DOCUMENTO").asString();

    // Collects the rows whose digests are renewed at the end: the head, the service order if there
    // is one, and the products the coupon's items reach.
    std::vector<RegistroHash> lista{hash_cabecalho(c)};
    const QString empresa = QString::number(empresa_atual);
    if (documento == QLatin1String("OS")) {
        lista.push_back(registro_hash(
            QStringLiteral("MOV_ORDEM_SERVICO"),
            {{QStringLiteral("EMPRESA"), empresa},
             {QStringLiteral("NUMERO"), c.fieldByName("NUMERO_DOCUMENTO").asString()}}));
    }
    // Runs a query on the coupon's key and adds one product per row; the SQL given must have these
    // four parameters and return the product code first.
    const auto produtos = [&](const char* sql) {
        db::Statement st(dm->Firebird, sql);
        st.param("EMPRESA") = empresa_atual;
        st.param("CAIXA") = caixa;
        st.param("ANO") = ano;
        st.param("NUMERO") = numero_cupom;
        st.execute();
        while (st.next()) {
            lista.push_back(registro_hash(QStringLiteral("CAD_PRODUTO"),
                                          {{QStringLiteral("EMPRESA"), empresa},
                                           {QStringLiteral("CADASTRO"), st.field(0).asString()}}));
        }
    };
    // For documents other than invoices the components of composite products are listed too, but
    // only those with stock control.
    if (documento != QLatin1String("NF")) {
        produtos(
            "SELECT DISTINCT PC.PRODUTO_COMPOSICAO FROM MOV_IT_CUPOM_FISCAL IC "
            "JOIN CAD_PRODUTO P ON P.EMPRESA = IC.EMPRESA AND P.CADASTRO = IC.PRODUTO "
            "JOIN CAD_IT_PRODUTO_COMPOSICAO PC ON PC.EMPRESA = IC.EMPRESA "
            "AND PC.PRODUTO = IC.PRODUTO "
            "JOIN CAD_PRODUTO C ON C.EMPRESA = PC.EMPRESA AND C.CADASTRO = PC.PRODUTO_COMPOSICAO "
            "WHERE IC.EMPRESA = :EMPRESA AND IC.CAIXA = :CAIXA AND IC.ANO = :ANO "
            "AND IC.NUMERO = :NUMERO AND C.CONTROLA_ESTOQUE = '2'");
    }
    // The products sold directly are listed for each kind of document, invoices included.
    produtos(
        " SELECT DISTINCT(IC.PRODUTO) PRODUTO  FROM MOV_IT_CUPOM_FISCAL IC          WHERE "
        "IC.EMPRESA = :EMPRESA            AND IC.CAIXA = :CAIXA                AND IC.ANO = :ANO "
        "                   AND IC.NUMERO = :NUMERO           ");

    // The coupon's cheques the lookup let through go with it, each audited, in the same
    // transaction.
    db::ClientDataSet& cheques = dm->cdscheque_recebido_aux;
    // Closed first because the parameters below count only when the dataset is opened again.
    cheques.close();
    db::Provider& p = dm->MOV_CHEQUE_RECEBIDO_AUX;
    p.param("EMPRESA") = empresa_atual;
    p.param("CAIXA") = documento_referencia;
    p.param("DOCUMENTO") = tipo_documento;
    p.param("CLIENTE") = cliente_selecionado;
    p.param("NUMERO") = numero_documento;
    p.param("SERIE") = serie_documento;
    // A range wide enough to bring in the cheques of every instalment.
    p.param("PARCELA_INICIAL") = 0;
    p.param("PARCELA_FINAL") = 99999999;
    cheques.open();
    // One the bank took meanwhile (past the lookup, while the printer cancelled) stays.
    exclui_cheques_pendentes(cheques);
    // A copy, because the full list is needed again after the save and after the orders have been
    // reopened.
    registros_hash = lista;
    // Then, before the head, whatever else of its settlements and cheques in hand: the
    // reversals are posted while the titles the head's trigger deletes still exist.
    EtapasGravacao etapas;
    // The index follows the order of the datasets in the save below: 0 is the cheques and 1 the
    // head. Changing that order means changing this test.
    etapas.antesAplicar = [&](std::size_t i) {
        if (i == 1) {
            exclui_baixas_cupom_cancelado(dm->Firebird, &dm->Firebird.defaultTransaction(),
                                          c.fieldByName("EMPRESA").value(),
                                          c.fieldByName("CAIXA").value(),
                                          c.fieldByName("ANO").value(),
                                          c.fieldByName("NUMERO").value());
        }
    };
    erro_gravacao =
        !salva_alteracoes(dm->Firebird, {&cheques, &c}, RepeticaoGravacao{1}, etapas);
    // The orders and the final digests are left alone when the cancellation itself was not saved;
    // the caller finds the reason in erro_gravacao.
    if (erro_gravacao) {
        return;
    }
    reabre_pedidos_cupom(caixa, ano, numero_cupom);
    // Written last, when the save and the reopening are done, so that the digests are made from
    // the rows in their final state.
    registros_hash = std::move(lista);
    grava_hash_registros(dm->Firebird);
}

}  // namespace zx
