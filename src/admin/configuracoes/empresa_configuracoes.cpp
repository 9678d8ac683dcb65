// The system settings window. Its pages and controls are built from the catalogue tables
// (catalogo_configuracoes.h); the lookups, the enabling rules and the checks of the save are
// tables of this file. Every opening passes through the prevention password; closing always
// reloads the login state, so every screen sees what was saved.

#include "admin/configuracoes/empresa_configuracoes.h"

#include "admin/botoes_gravacao.h"
#include "admin/configuracoes/catalogo_configuracoes.h"
#include "admin/configuracoes/certificados_configuracoes.h"
#include "fiscal/config/csc_nfce.h"
#include "admin/configuracoes/servicos_configuracoes.h"
#include "common/arquivo_ini.h"
#include "common/arquivos_processos.h"
#include "common/configuracao_tls.h"
#include "common/configuracao_inicial.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "fiscal/config/configuracao_componentes.h"
#include "forms/estado_consulta.h"
#include "forms/texto_rico.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "common/segredos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTextEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <tuple>
#include <map>
#include <set>

namespace zx::admin {
namespace {

using configuracoes::Conjunto;
using configuracoes::Consulta;
using configuracoes::Entrada;

// Also written back to titulo_tela_atual after another window was opened from here, since that
// window may have put its own title there.
const QString kTitulo = QStringLiteral("Configurações do Sistema");
// One name serves as registration key, as object name and, through objectName(), as the key for
// reloading the screen's rights after a registration window closes.
const QString kNomeTela = QStringLiteral("frmcad_empresa_configuracoes");

// A radio group bound to a text field: the chosen item's stored value.
class LigacaoRadio : public ui::LigacaoCampo {
public:
    LigacaoRadio(QGroupBox* grupo, QButtonGroup* botoes, db::ClientDataSet& ds, const std::string& campo,
                 QStringList valores)
        : ui::LigacaoCampo(grupo, ds, campo), botoes_(botoes), valores_(std::move(valores)) {
        // Only a user's click writes to the field; idClicked is not emitted when mostraValor
        // checks a button from the program.
        connect(botoes_, &QButtonGroup::idClicked, this, [this](int) { ui::Janela::executa([this] { grava(); }); });
        mostra();
    }

protected:
    // A stored value that matches none of the choices, or a missing field, gives index -1 and must
    // leave all buttons unchecked. An exclusive group refuses to uncheck its checked button, so
    // exclusiveness is lifted for that case and restored at the end. With valores "1|2" and a
    // stored "2", i is 1 and the button with id 1 is checked.
    void mostraValor(db::Field* campo) override {
        const int i = campo ? valores_.indexOf(campo->asString()) : -1;
        botoes_->setExclusive(i >= 0);
        for (QAbstractButton* b : botoes_->buttons()) {
            const QSignalBlocker bloqueio(b);
            b->setChecked(botoes_->id(b) == i);
        }
        botoes_->setExclusive(true);
    }
    bool gravaValor(db::Field& campo) override {
        // With no button checked the id is -1 and the field keeps what it held, so an unknown
        // stored value is not overwritten just because the group could not show it.
        const int i = botoes_->checkedId();
        if (i >= 0) {
            campo.setAsString(valores_.value(i));
        }
        return true;
    }
    void aplicaSomenteLeitura(bool sim) override {
        for (QAbstractButton* b : botoes_->buttons()) {
            b->setEnabled(!sim);
        }
    }

private:
    QButtonGroup* botoes_;
    QStringList valores_;
};

// The company's secrets: shown in clear, kept sealed (common/segredos). Each column's older
// form still shows; the next save seals it.
struct SegredoEmpresa {
    const char* coluna;
    FormaAntiga antiga;
};
// Being listed here has two effects: criaControle gives the column the sealed edit instead of the
// plain one, and selaFormasAntigas converts an older value on saving. The second member says how
// such an older value has to be read.
constexpr SegredoEmpresa kSegredos[] = {
    {"EMAIL_SENHA", FormaAntiga::Marcada},
    {"PASSWORD_NFSE", FormaAntiga::Claro},
    {"EMAIL_NFE_SENHA", FormaAntiga::Claro},
    {"EMAIL_XML_SENHA", FormaAntiga::Claro},
    {"EMAIL_NOTFIS_SENHA", FormaAntiga::Claro},
    {"FTP_XML_SENHA", FormaAntiga::Claro},
    {"FTP_PRODUTO_SENHA", FormaAntiga::Claro},
    {"API_FORNECEDOR_TOKEN", FormaAntiga::Claro},
    {"API_FORNECEDOR_PRIVATE_KEY", FormaAntiga::Claro},
    {"SENHA_MYSQL_SITE", FormaAntiga::Base64},
    {"CHAVE_AUTENTICACAO_TEF_CAPPTA", FormaAntiga::Claro},
};

// Returns the entry of the table above, or null for a column that is no secret, which is how
// criaControle chooses between the two kinds of edit.
const SegredoEmpresa* segredo(const std::string& coluna) {
    for (const SegredoEmpresa& s : kSegredos) {
        if (coluna == s.coluna) {
            return &s;
        }
    }
    return nullptr;
}

// Binds an edit to a column that holds the sealed form of what the edit shows. mostraValor opens
// the stored value and gravaValor seals the typed one, so the clear text lives in the edit and the
// row receives the sealed text.
class LigacaoSenhaSelada : public ui::LigacaoCampo {
public:
    LigacaoSenhaSelada(QLineEdit* edit, db::ClientDataSet& ds, const SegredoEmpresa& s)
        : ui::LigacaoCampo(edit, ds, s.coluna), edit_(edit), antiga_(s.antiga) {
        connect(edit_, &QLineEdit::editingFinished, this, [this] { confirma(); });
        mostra();
    }
    // What is typed goes into the row.
    void confirma() {
        // The modified flag is what protects a value that could not be opened. Such a value shows
        // as empty, and without this test leaving the edit or saving would write that emptiness
        // over it. The flag is cleared before writing, so a second call, as when the save follows
        // the edit losing focus, writes nothing more.
        if (edit_->isModified()) {
            edit_->setModified(false);
            ui::Janela::executa([this] { grava(); });
        }
    }

protected:
    void mostraValor(db::Field* campo) override {
        QString t;
        if (campo) {
            // A value this workstation cannot open shows empty; saving tells why.
            try {
                t = abre_segredo(campo->asString(), antiga_);
            } catch (const std::exception&) {
                t.clear();
            }
        }
        if (edit_->text() != t) {
            edit_->setText(t);
        }
        // What was loaded is not something the user typed, so confirma has nothing to write until
        // a key changes the text.
        edit_->setModified(false);
    }
    bool gravaValor(db::Field& campo) override {
        const QString selada = sela_segredo(edit_->text());
        if (campo.asString() != selada) {
            campo.setAsString(selada);
        }
        return true;
    }
    void aplicaSomenteLeitura(bool sim) override { edit_->setReadOnly(sim); }

private:
    QLineEdit* edit_;
    FormaAntiga antiga_;
};

// The datasets outlive the controls bound to them (a base is destroyed last).
struct DadosConfiguracoes {
    // Three providers read the same company row, one for each value of Conjunto, each with its own
    // column list. The array position is the number that indice gives.
    DadosConfiguracoes()
        : providers_{std::make_unique<db::Provider>(dm->Firebird, "CAD_EMPRESA"),
                     std::make_unique<db::Provider>(dm->Firebird, "CAD_EMPRESA"),
                     std::make_unique<db::Provider>(dm->Firebird, "CAD_EMPRESA")} {}
    std::array<std::unique_ptr<db::Provider>, 3> providers_;
    std::array<db::ClientDataSet, 3> cds_;
};

// The number of the enumerator is the position in providers_, cds_ and forms_; geral, servico and
// compra rely on the same order 0, 1, 2, so the enumerators cannot be reordered alone.
int indice(Conjunto c) {
    return static_cast<int>(c);
}

// The query of one dataset: its columns of the company row and, for each code with a lookup,
// the description read from the code's table.
std::string sqlConjunto(Conjunto c) {
    std::string campos = "E.CADASTRO";
    // Columns already in the SELECT. A column with entries on two pages would otherwise be
    // selected twice, and a lookup column would be joined twice. The key and the two names are put
    // in beforehand because the statement starts with them.
    std::set<std::string> vistos{"CADASTRO"};
    if (c == Conjunto::Geral) {
        campos += ", E.NOME, E.FANTASIA";
        vistos.insert({"NOME", "FANTASIA"});
    }
    std::string juncoes;
    int n = 0;
    for (const Entrada& e : configuracoes::entradas()) {
        if (e.conjunto != c || !vistos.insert(e.coluna).second) {
            continue;
        }
        campos += ", E." + e.coluna;
        // Only a code field with a known lookup gets a join. Others contribute just their own
        // column.
        const Consulta* m = e.controle == QLatin1String("codigo") ? configuracoes::consulta(e.coluna) : nullptr;
        if (!m) {
            continue;
        }
        // Every join gets its own alias, because several codes may point to the same table. For
        // the first lookup column X over table T this adds "LEFT OUTER JOIN T J1 ON J1.CADASTRO =
        // E.X" and selects J1's name column under the lookup's descricao. The outer join keeps the
        // company row when a code is null or no longer exists.
        const std::string j = "J" + std::to_string(++n);
        juncoes += " LEFT OUTER JOIN " + m->tabela + " " + j + " ON " + j + ".CADASTRO = E." + e.coluna;
        if (m->por_empresa) {
            juncoes += " AND " + j + ".EMPRESA = E.CADASTRO";
        }
        // This table's description is cut to its first 1000 characters and cast to VARCHAR.
        // leConsulta does the same, so a description reads alike whether it was loaded with the
        // row or fetched after a choice.
        if (m->tabela == "CAD_OBSERVACAO_FISCAL") {
            campos += ", CAST(SUBSTRING(" + j + ".DESCRICAO FROM 1 FOR 1000) AS VARCHAR(1000)) " + m->descricao;
        } else {
            campos += ", " + j + "." + m->campo_nome + " " + m->descricao;
        }
    }
    return "SELECT " + campos + " FROM CAD_EMPRESA E" + juncoes + " WHERE E.CADASTRO = :CADASTRO";
}

// A row of a lookup's table, as the settings window reads it.
struct LinhaConsulta {
    bool achou = false;
    db::Value codigo;
    QString nome;
    std::map<std::string, QString> campos;
    // A column that was not read for this table gives an empty text, so decide can ask for a
    // column without knowing which table the row came from.
    QString operator[](const char* c) const {
        const auto it = campos.find(c);
        return it == campos.end() ? QString() : it->second;
    }
};

// Reads one row of a lookup's table by its code and tells in `achou` whether it counts as a valid
// choice. Both ways of setting a code, typing and the lookup window, pass through here, so they
// see the same data. A code without a row returns achou false and empty members.
LinhaConsulta leConsulta(const Consulta& m, const db::Value& codigo) {
    std::string extras;
    if (m.tabela == "CAD_PLANO_CONTAS") {
        extras = ", TIPO, TIPO_LANCAMENTO_FINANCEIRO, CODIGO_CONTA_ANALITICA";
    } else if (m.tabela == "CAD_PESSOA") {
        extras = ", TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, "
                 "TIPO_CONVENIO, VEN_EMPRESA, FUN_EMPRESA";
    }
    const std::string nome = m.tabela == "CAD_OBSERVACAO_FISCAL"
                                 ? "CAST(SUBSTRING(DESCRICAO FROM 1 FOR 1000) AS VARCHAR(1000))"
                                 : m.campo_nome;
    // Table and column names come from the catalogue and are joined into the text; the code itself
    // goes in as a parameter. For tables kept per company the current company is a second
    // condition, so another company's code is not found.
    db::Statement st(dm->Firebird, "SELECT CADASTRO, " + nome + extras + " FROM " + m.tabela +
                                       " WHERE CADASTRO = :CADASTRO" +
                                       (m.por_empresa ? " AND EMPRESA = :EMPRESA" : ""));
    st.param("CADASTRO") = codigo;
    if (m.por_empresa) {
        st.param("EMPRESA") = empresa_atual;
    }
    st.execute();
    LinhaConsulta r;
    if (st.next()) {
        r.codigo = st.field(0);
        r.nome = st.field(1).asString();
        static const char* nomes[] = {"TIPO", "TIPO_LANCAMENTO_FINANCEIRO", "CODIGO_CONTA_ANALITICA"};
        static const char* pessoa[] = {"TIPO_CLIENTE", "TIPO_FORNECEDOR", "TIPO_VENDEDOR", "TIPO_FUNCIONARIO",
                                       "TIPO_TRANSPORTADORA", "TIPO_CONVENIO", "VEN_EMPRESA", "FUN_EMPRESA"};
        // Fields 0 and 1 are the code and the name, so the extra columns start at 2. They are read
        // by position, which means the two name arrays must list the columns in the order of
        // `extras` above.
        int i = 2;
        if (m.tabela == "CAD_PLANO_CONTAS") {
            for (const char* c : nomes) {
                r.campos[c] = st.field(i++).asString();
            }
        } else if (m.tabela == "CAD_PESSOA") {
            for (const char* c : pessoa) {
                r.campos[c] = st.field(i++).asString();
            }
        }
        // What counts as found depends on the key. A text key must not be blank; a table with
        // codes from 0 accepts 0 but wants a name as well; the rest need a code of at least 1. A
        // row with code 0 is therefore found in a table marked desde_zero and not found elsewhere.
        if (m.largura_texto > 0) {
            r.achou = !r.codigo.asString().trimmed().isEmpty();
        } else if (m.desde_zero) {
            r.achou = r.codigo.asInteger() >= 0 && !r.nome.trimmed().isEmpty();
        } else {
            r.achou = r.codigo.asInteger() >= 1;
        }
    }
    st.close();
    return r;
}

const QString kM1 = QStringLiteral(
    "O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar Plano de Contas do "
    "Nível \"Analítico\". Verifique...");
const QString kM2 = QStringLiteral(
    "O Plano de Contas Selecionado é um Lançamento Financeiro de \"Despesa\" ou \"Investimento\".\rSomente é "
    "Possível Lançar Plano de Contas do Tipo \"Receita\". Verifique...");
const QString kM3 = QStringLiteral(
    "O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\" ou \"Investimento\".\rSomente é "
    "Possível Lançar Plano de Contas do Tipo \"Despesa\". Verifique...");
const QString kM4 = QStringLiteral("Somente é possível lançar Plano de Contas do Tipo Analítico. Verifique...");

// Limpa empties code and description, Mantem leaves the row as it was. The difference matters
// after a lookup window only: codigoDigitado clears for either of them.
enum class Decisao { Aceita, Limpa, Mantem };

// The member's rule over a row found; `digitado` tells a typed code from a lookup's choice.
Decisao decide(const Consulta& m, const LinhaConsulta& l, bool digitado) {
    using R = Consulta::Regra;
    // Shared check for the revenue and expense rules: the account must be "Analítico" and of the
    // accepted financial type. A "Sintético" account gets the message about its level; an analytic
    // one of another known type gets the message passed in. With `aceito` "Receita", an analytic
    // "Despesa" account shows kM2 and is cleared. An account with an unknown type is cleared
    // without a message.
    const auto plano = [&](const QString& aceito, const QString& mensagem) {
        if (l["TIPO"] == QStringLiteral("Analítico") && l["TIPO_LANCAMENTO_FINANCEIRO"] == aceito) {
            return Decisao::Aceita;
        }
        if (l["TIPO"] == QStringLiteral("Sintético")) {
            mostra_mensagem(kM1);
        } else {
            const QString t = l["TIPO_LANCAMENTO_FINANCEIRO"];
            const bool outro = (t == QLatin1String("Despesa") || t == QLatin1String("Receita") ||
                                t == QLatin1String("Investimento")) &&
                               t != aceito;
            if (outro) {
                mostra_mensagem(mensagem);
            }
        }
        return Decisao::Limpa;
    };
    // The person flags use the same coding as the switches of this window: "2" means yes.
    const auto tipo = [&](const char* c) { return l[c] == QLatin1String("2"); };
    switch (m.regra) {
        case R::Qualquer: return Decisao::Aceita;
        case R::Receita: return plano(QStringLiteral("Receita"), kM2);
        case R::Despesa: return plano(QStringLiteral("Despesa"), kM3);
        case R::Analitica:
            if (l["TIPO"] != QStringLiteral("Analítico")) {
                mostra_mensagem(kM4);
                return Decisao::Mantem;
            }
            return Decisao::Aceita;
        case R::Vendedor:
            // A person picked in the lookup window is accepted without looking at the flags. A
            // typed code has to belong to a seller of the current company, so a seller whose
            // VEN_EMPRESA names another company is cleared, silently unless the person is also a
            // customer or a convênio.
            if (!digitado || (tipo("TIPO_VENDEDOR") && l["VEN_EMPRESA"].toInt() == empresa_atual)) {
                return Decisao::Aceita;
            }
            if (tipo("TIPO_CLIENTE")) {
                mostra_mensagem(l.nome + QStringLiteral(" está configurado como Cliente. Verifique..."));
            } else if (tipo("TIPO_CONVENIO")) {
                mostra_mensagem(l.nome + QStringLiteral(" está configurado como Convênio. Verifique..."));
            }
            return Decisao::Limpa;
        case R::Transportadora:
            if (tipo("TIPO_TRANSPORTADORA")) {
                return Decisao::Aceita;
            }
            // A refused choice from the lookup keeps the carrier that was set before. A refused
            // typed code goes on to the more specific messages below and is cleared.
            if (!digitado) {
                mostra_mensagem(l.nome + QStringLiteral(" não está configurado como Transportadora. Verifique..."));
                return Decisao::Mantem;
            }
            if (tipo("TIPO_CLIENTE")) {
                mostra_mensagem(l.nome + QStringLiteral(" está configurado como Cliente. Verifique..."));
            } else if (tipo("TIPO_CONVENIO")) {
                mostra_mensagem(l.nome + QStringLiteral(" está configurado como Convênio. Verifique..."));
            } else if (tipo("TIPO_VENDEDOR")) {
                mostra_mensagem(l.nome + QStringLiteral(" está configurado como Vendedor. Verifique..."));
            }
            return Decisao::Limpa;
    }
    return Decisao::Aceita;
}

// One visibility rule: the controls shown while the condition holds.
struct RegraVisibilidade {
    // Each column the condition reads has to be listed here. One that is missing would leave the
    // controls in their old state when the user changes that column.
    std::vector<const char*> gatilhos;  // switch columns whose change re-applies the rule
    std::vector<const char*> controles;
    // The condition gets a reader function instead of the window, so the table of rules can be
    // static and shared by all openings of the window.
    std::function<bool(const std::function<QString(const char*)>&)> condicao;
    // na_carga rules run whenever the general dataset is opened. ao_mostrar rules run once, after
    // the prevention password was accepted. Both kinds run again when one of their trigger columns
    // changes.
    bool na_carga = true;
    bool ao_mostrar = false;
};

// Switch columns hold "2" for on. Anything else, including null and a closed dataset, reads as
// off.
bool ligado(const std::function<QString(const char*)>& v, const char* c) {
    return v(c) == QLatin1String("2");
}

const std::vector<RegraVisibilidade>& regrasVisibilidade() {
    using V = const std::function<QString(const char*)>&;
    // The rules are applied in list order and each sets its controls outright to shown or hidden.
    // A control named in two rules would end up as the later one says, so conditions that depend
    // on two switches are combined in one rule. The item limit for services is an example: it
    // shows only while both the limit and the service invoice are on.
    static const std::vector<RegraVisibilidade> r = {
        {{"USA_LIMITE_ITENS_NOTA_VENDA"}, {"edtquantidade_itens_nota_produto"},
         [](V v) { return ligado(v, "USA_LIMITE_ITENS_NOTA_VENDA"); }},
        {{"USA_LIMITE_ITENS_NOTA_VENDA", "USA_SERVICO_NOTA_FISCAL_VENDA"}, {"edtquantidade_itens_nota_servico"},
         [](V v) { return ligado(v, "USA_LIMITE_ITENS_NOTA_VENDA") && ligado(v, "USA_SERVICO_NOTA_FISCAL_VENDA"); }},
        {{"USA_SERVICO_NOTA_FISCAL_VENDA"},
         {"edtaliquota_iss", "edtserie_nota_fiscal_servico", "edtcodigo_cidade_nfse", "edtlogin_nfse",
          "edtpassword_nfse", "edtendereco_upload_nfse", "edtendereco_consulta_nfse"},
         [](V v) { return ligado(v, "USA_SERVICO_NOTA_FISCAL_VENDA"); }},
        {{"TIPO_TEF"}, {"rgtipo_recibo_tef_discado"}, [](V v) { return v("TIPO_TEF") == QLatin1String("TEF Discado"); }},
        {{"PERMITE_VENDER_PRECO_PROMOCAO"}, {"rgtipo_tabela_preco_promocao"},
         [](V v) { return ligado(v, "PERMITE_VENDER_PRECO_PROMOCAO"); }},
        {{"PERMITE_VENDER_PRECO_PROMOCAO", "TIPO_TABELA_PRECO_PROMOCAO"}, {"cbsugerir_vender_preco_promocao"},
         [](V v) {
             return ligado(v, "PERMITE_VENDER_PRECO_PROMOCAO") &&
                    v("TIPO_TABELA_PRECO_PROMOCAO") == QStringLiteral("Utiliza o Preço de Promoção como Preço a Vista");
         }},
        {{"IMPRIME_BOLETO_BANCARIO"}, {"cbopcao_boleto_bancario"}, [](V v) { return ligado(v, "IMPRIME_BOLETO_BANCARIO"); }},
        {{"IMPRIME_BOLETO_BANCARIO", "OPCAO_BOLETO_BANCARIO"}, {"cbmodelo_boleto_bancario", "edttaxa_boleto_bancario"},
         [](V v) { return ligado(v, "IMPRIME_BOLETO_BANCARIO") && v("OPCAO_BOLETO_BANCARIO") == QLatin1String("DOS"); }},
        {{"IMPRIME_NOTA_PROMISSORIA"}, {"cbopcao_nota_promissoria", "cbopcao_emissao_nota_promissoria"},
         [](V v) { return ligado(v, "IMPRIME_NOTA_PROMISSORIA"); }},
        {{"IMPRIME_CARNE_COBRANCA"}, {"cbopcao_carne_cobranca"}, [](V v) { return ligado(v, "IMPRIME_CARNE_COBRANCA"); }},
        {{"IMPRIME_DUPLICATA"}, {"cbopcao_duplicata"}, [](V v) { return ligado(v, "IMPRIME_DUPLICATA"); }},
        {{"IMPRIME_DUPLICATA", "OPCAO_DUPLICATA"}, {"cbimprime_duas_dup_por_folha"},
         [](V v) { return ligado(v, "IMPRIME_DUPLICATA") && v("OPCAO_DUPLICATA") == QLatin1String("WINDOWS"); }},
        {{"UTILIZA_NFE"},
         {"edtcertificado_digital_nfe", "btnprocurar_certificado_digital_nfe", "rgopcao_impressao_nfe", "rgambiente_nfe",
          "edtemail_nfe", "edtregime_tributario_nota_venda", "cblistar_complemento_produto_nfe"},
         [](V v) { return ligado(v, "UTILIZA_NFE"); }},
        {{"UTILIZA_NFE", "LISTAR_COMPLEMENTO_PRODUTO_NFE"}, {"cbtipo_complemento_produto_nfe"},
         [](V v) { return ligado(v, "UTILIZA_NFE") && ligado(v, "LISTAR_COMPLEMENTO_PRODUTO_NFE"); }},
        // The invoice defaults follow the click only; the load leaves them as built.
        {{"UTILIZA_NFE"},
         {"edtinstrucao_cobranca_nfe", "edtforma_pagamento_nfe", "edtcentro_custo_nfe", "edtplano_contas_nfe"},
         [](V v) { return ligado(v, "UTILIZA_NFE"); }, false},
        {{"UTILIZA_LIMITE_DESCONTO_VENDA"}, {"edtpercentual_limite_desconto"},
         [](V v) { return ligado(v, "UTILIZA_LIMITE_DESCONTO_VENDA"); }},
        {{"CONSULTA_HISTORICO_CLIENTE"}, {"cbtipo_cons_historico_cliente"},
         [](V v) { return ligado(v, "CONSULTA_HISTORICO_CLIENTE"); }},
        {{"USA_TERMINAL_CONSULTA_PRECO"}, {"edtdiretorio_terminal_consulta"},
         [](V v) { return ligado(v, "USA_TERMINAL_CONSULTA_PRECO"); }},
        {{"GERA_CODIGO_BARRA"}, {"cbtipo_geracao_codigo_barra"}, [](V v) { return ligado(v, "GERA_CODIGO_BARRA"); }},
        {{"GERA_CODIGO_BARRA", "TIPO_GERACAO_CODIGO_BARRA"}, {"cbdigito_codigo_barra"},
         [](V v) { return ligado(v, "GERA_CODIGO_BARRA") && v("TIPO_GERACAO_CODIGO_BARRA") != QLatin1String("EAN-13"); }},
        {{"GERA_CODIGO_BARRA", "TIPO_GERACAO_CODIGO_BARRA"}, {"edtprefixo_codigo_barra_ean13"},
         [](V v) { return ligado(v, "GERA_CODIGO_BARRA") && v("TIPO_GERACAO_CODIGO_BARRA") == QLatin1String("EAN-13"); }},
        {{"UTILIZA_CARTAO_FIDELIDADE"}, {"edtpercentual_cartao_fidelidade"},
         [](V v) { return ligado(v, "UTILIZA_CARTAO_FIDELIDADE"); }},
        {{"UTILIZA_CONTRATO_MANUTENCAO"}, {"edtdia_vencimento_13_manutencao"},
         [](V v) { return ligado(v, "UTILIZA_CONTRATO_MANUTENCAO"); }},
        {{"UTILIZA_COMPRA_CARTAO_BNDES"}, {"edtfornecedor_cartao_bndes", "edtforma_pagto_cartao_bndes_avist"},
         [](V v) { return ligado(v, "UTILIZA_COMPRA_CARTAO_BNDES"); }},
        {{"GERA_SPED_FISCAL"},
         {"cbperfil_sped_fiscal", "cbindicador_tipo_atividade", "cbindicador_periodo_apuracao_ipi",
          "cbenvia_xml_nfe_contabilidade"},
         [](V v) { return ligado(v, "GERA_SPED_FISCAL"); }},
        {{"VERIFICA_PRECO_CUSTO_NT_COMPRA"}, {"edtperc_diferenca_preco_custo"},
         [](V v) { return ligado(v, "VERIFICA_PRECO_CUSTO_NT_COMPRA"); }, false, true},
        {{"USA_TELA_FUNCION_ORDEM_SERVICO"}, {"edtcadastro_produto"},
         [](V v) { return ligado(v, "USA_TELA_FUNCION_ORDEM_SERVICO"); }, false, true},
    };
    return r;
}

class Tfrmcad_empresa_configuracoes : private DadosConfiguracoes, public ui::Janela {
public:
    // The order in here matters. The SQL is set and the forms are bound to the datasets first,
    // then the handlers of the general dataset, then the controls. constroi wraps the afterOpen
    // set here when it links the code fields, so assigning afterOpen later would throw those links
    // away. No dataset is opened yet; that happens when the window is shown.
    explicit Tfrmcad_empresa_configuracoes(QWidget* pai) : ui::Janela(pai) {
        setObjectName(kNomeTela);
        setWindowTitle(kTitulo);
        titulo_tela_atual = kTitulo;
        for (Conjunto c : {Conjunto::Geral, Conjunto::Servicos, Conjunto::Compras}) {
            db::Provider& p = *providers_[indice(c)];
            p.setSql(sqlConjunto(c));
            cds_[indice(c)].setProvider(&p);
            registra_tratamento_erro(cds_[indice(c)]);
            forms_[indice(c)] = std::make_unique<ui::Formulario>(this, cds_[indice(c)]);
        }
        geral().afterOpen = [this](db::ClientDataSet& ds) { aposAbrirGeral(ds); };
        geral().beforePost = [this](db::ClientDataSet&) { verificaCopias(); };
        constroi();
    }

    // Hides the window while its derived part is still whole. Hiding can move the focus and send
    // events, and the handlers for them use members that are destroyed as soon as this body ends.
    ~Tfrmcad_empresa_configuracoes() override { hide(); }

    // Saving, leaving and refusal at the password all close through here. What was not saved is
    // dropped, the datasets are closed and the session data is read again, provided the connection
    // is still up.
    void done(int resultado) override {
        if (!fechando_) {
            // Set before the work starts, so that a second call to done while the first is still
            // closing skips straight to the base class.
            fechando_ = true;
            for (db::ClientDataSet& ds : cds_) {
                if (ds.active()) {
                    // cancel drops the edit in progress; changes already posted to the dataset but
                    // not sent to the database need cancelUpdates as well.
                    ds.cancel();
                    if (ds.changeCount() > 0) {
                        ds.cancelUpdates();
                    }
                }
            }
            for (db::ClientDataSet& ds : cds_) {
                ds.close();
            }
            if (dm && dm->Firebird.connected()) {
                carrega_dados_sessao();
            }
        }
        ui::Janela::done(resultado);
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        if (mostrada_) {
            return;
        }
        // Set before aoMostrar runs, because the password dialog in there lets further events in
        // and a repeated show event must not start the opening again. The tab handlers also test
        // this flag, so tab changes during construction load nothing.
        mostrada_ = true;
        executa([this] { aoMostrar(); });
    }

private:
    db::ClientDataSet& geral() { return cds_[0]; }
    db::ClientDataSet& servico() { return cds_[1]; }
    db::ClientDataSet& compra() { return cds_[2]; }

    // Finds the dataset through the column's entry in the catalogue. A column without an entry is
    // looked for in the general dataset.
    db::ClientDataSet& conjuntoDe(const std::string& coluna) {
        if (const Entrada* e = configuracoes::entrada(coluna)) {
            return cds_[indice(e->conjunto)];
        }
        return geral();
    }
    // Null when the dataset is closed, has no row or lacks the column. Callers test for it, which
    // lets the rules and checks be asked at a moment when nothing is loaded.
    db::Field* campo(const char* coluna) {
        db::ClientDataSet& ds = conjuntoDe(coluna);
        return ds.active() && !ds.isEmpty() ? ds.findField(coluna) : nullptr;
    }
    // A missing field and a null one cannot be told apart from an empty text here. Code that needs
    // the difference uses campo.
    QString valor(const char* coluna) {
        db::Field* f = campo(coluna);
        return f ? f->asString() : QString();
    }
    // A dataset that is only being browsed has to be put in edit state before a field can be set.
    // Unlike campo, this expects an open row with that column.
    void poeValor(const char* coluna, const QString& v) {
        db::ClientDataSet& ds = conjuntoDe(coluna);
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        ds.fieldByName(coluna).setAsString(v);
    }

    // ---- building --------------------------------------------------------------------------

    void constroi() {
        auto* layout = new QVBoxLayout(this);
        auto* topo = new QHBoxLayout;
        forms_[0]->adiciona(ui::edit("edtnome", QStringLiteral("Razão Social da Empresa"), "NOME", 400).maiusculas(), topo);
        forms_[0]->adiciona(ui::edit("edtfantasia", QStringLiteral("Nome Fantasia da Empresa"), "FANTASIA", 300).maiusculas(),
                            topo);
        topo->addStretch();
        layout->addLayout(topo);

        // The top tab control is entered under the name "pc", by which the page table refers to
        // it.
        abas_[QStringLiteral("pc")] = new QTabWidget(this);
        abas_[QStringLiteral("pc")]->setObjectName(QStringLiteral("pc"));
        layout->addWidget(abas_[QStringLiteral("pc")], 1);
        for (const configuracoes::Pagina& p : configuracoes::paginas()) {
            auto* pagina = new QWidget;
            pagina->setObjectName(p.objeto);
            // at() throws when the tab control is not known yet, so the page table has to list a
            // page that holds a tab control before the pages that sit on it.
            QTabWidget* dono = abas_.at(p.abas);
            dono->addTab(pagina, p.rotulo);
            auto* l = new QVBoxLayout(pagina);
            // A page that holds a tab control gets no column of its own. An entry naming such a
            // page would fail in destino, which looks for the column with at().
            if (!p.abas_filho.isEmpty()) {
                auto* filho = new QTabWidget(pagina);
                filho->setObjectName(p.abas_filho);
                abas_[p.abas_filho] = filho;
                l->addWidget(filho);
                continue;
            }
            auto* rolagem = new QScrollArea(pagina);
            rolagem->setWidgetResizable(true);
            auto* conteudo = new QWidget;
            colunas_[p.objeto] = new QVBoxLayout(conteudo);
            rolagem->setWidget(conteudo);
            l->addWidget(rolagem);
        }
        // This keeps the catalogue order, which the layout depends on: a number completing a check
        // box searches for a box that exists already, and an edit marked "linha" joins the line
        // opened by an earlier edit.
        for (const Entrada& e : configuracoes::entradas()) {
            criaControle(e);
        }
        criaLogoNfe();
        // The representation servers are set up in the supplier's registration, not here.
        colunas_.at(QStringLiteral("tsintegracao_pedidos_representacao"))
            ->addWidget(new QLabel(
                QStringLiteral("As configurações de cada servidor estão nas configurações do fornecedor.")));
        // Its "dias." label toggles the last-purchase message's box, as the caption reads on (the
        // window sees every event of its controls first).
        rotulo_dias_ = forms_[0]->rotulo(QStringLiteral("edtdias_ultima_compra_cliente"));
        // Leaving the TLS list puts its setting in force, chosen now or stored before (the
        // window sees its focus leave, as it sees every event of its controls).
        cbconfiguracao_tls_ = findChild<QWidget*>(QStringLiteral("cbconfiguracao_tls"));
        // The stretch pushes the controls to the top of the page. It comes after the entries
        // because whatever is added later to a column lands below it.
        for (auto& [nome, coluna] : colunas_) {
            coluna->addStretch();
        }
        // The service pages get two functions instead of access to the window: one gives the
        // column of a page, null for an unknown page, the other the checking interval from the
        // row, 0 while there is no value and with decimals cut off.
        servicos_ = new PaginasServicos(
            this,
            [this](const QString& pagina) -> QBoxLayout* {
                const auto it = colunas_.find(pagina);
                return it == colunas_.end() ? nullptr : it->second;
            },
            [this] {
                db::Field* f = campo("CONT_SERVICO_INTERVALO_VERIF");
                return f && !f->isNull() ? static_cast<int>(f->asFloat()) : 0;
            });
        for (auto& [nome, abas] : abas_) {
            connect(abas, &QTabWidget::currentChanged, this, [this, abas](int) {
                // The NF-e logo is read from its file each time its page comes to the front, so
                // the picture follows the file. Every tab control is connected because the page
                // may sit on a nested one.
                if (mostrada_ && abas->currentWidget() &&
                    abas->currentWidget()->objectName() == QLatin1String("tsnota_fiscal_nfe")) {
                    executa([this] { mostraLogoNfe(); });
                }
            });
        }
        QTabWidget* pc = abas_.at(QStringLiteral("pc"));
        connect(pc, &QTabWidget::currentChanged, this, [this, pc](int) {
            if (QWidget* w = pc->currentWidget(); w && mostrada_) {
                servicos_->paginaMostrada(w->objectName());
                if (w->objectName() == QLatin1String("tsemail")) {
                    executa([this] { mostraImagemAssinatura(); });
                }
            }
        });

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        btngravar_ = new QPushButton(QStringLiteral("Gravar"), this);
        btngravar_->setObjectName(QStringLiteral("btngravar"));
        auto* btnlimpar = new QPushButton(QStringLiteral("Limpar"), this);
        btnlimpar->setObjectName(QStringLiteral("btnlimpar"));
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        for (auto* b : {btngravar_, btnlimpar, btnsair}) {
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        layout->addLayout(botoes);
        ligaGravarLimparSair(*this, btngravar_, btnlimpar, btnsair, [this] { btngravarClick(); },
                             [this] { btnlimparClick(); });
        defineTecla(Qt::Key_F2, [this] {
            // The product window may leave its own title in the global, so it is put back once
            // that window has closed.
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            titulo_tela_atual = kTitulo;
        });
        resize(1000, 700);
    }

    QBoxLayout* destino(const Entrada& e) {
        QBoxLayout* coluna = colunas_.at(e.pagina);
        if (e.grupo.isEmpty()) {
            return coluna;
        }
        // Groups are found by name alone. The first entry that names a group creates its box, and
        // so decides its page and caption; later entries with that name join it wherever they are
        // listed.
        auto it = grupos_.find(e.grupo);
        if (it == grupos_.end()) {
            auto* g = new QGroupBox(e.rotulo_grupo);
            g->setObjectName(e.grupo);
            coluna->addWidget(g);
            it = grupos_.emplace(e.grupo, new QVBoxLayout(g)).first;
        }
        return it->second;
    }

    // Creates one control from its entry, binds it to the column and places it. Switches, lists
    // and radio groups report a user's change to aoMudar; pictures and the signature editor have
    // builders of their own and return early; secrets get the sealed edit. Everything else is a
    // plain edit, whose position depends on the caption and on `caixa`. At the end the caption is
    // recorded with the control, so that both can be hidden together.
    void criaControle(const Entrada& e) {
        ui::Formulario& f = *forms_[indice(e.conjunto)];
        QBoxLayout* onde = destino(e);
        const QByteArray nome = e.objeto.toLatin1();
        const char* coluna = e.coluna.c_str();
        QWidget* w = nullptr;
        if (e.controle == QLatin1String("check")) {
            auto* b = static_cast<QCheckBox*>(f.adiciona(ui::check(nome.constData(), e.rotulo, coluna), onde));
            // clicked, like activated and idClicked below, is emitted for a user's action and not
            // when a loaded row sets the control. Values that aoMudar forces into other columns
            // therefore do not come back here.
            connect(b, &QCheckBox::clicked, this, [this, c = e.coluna] { executa([this, c] { aoMudar(c); }); });
            w = b;
        } else if (e.controle == QLatin1String("lista")) {
            auto* b = static_cast<QComboBox*>(
                f.adiciona(ui::combo(nome.constData(), e.rotulo, coluna, 0, e.itens, e.valores), onde));
            connect(b, &QComboBox::activated, this, [this, c = e.coluna] { executa([this, c] { aoMudar(c); }); });
            w = b;
        } else if (e.controle == QLatin1String("radio")) {
            auto* g = new QGroupBox(e.rotulo);
            g->setObjectName(e.objeto);
            auto* l = new QVBoxLayout(g);
            auto* grupo = new QButtonGroup(g);
            for (int i = 0; i < e.itens.size(); ++i) {
                auto* r = new QRadioButton(e.itens[i], g);
                r->setObjectName(e.objeto + QStringLiteral("_") + QString::number(i));
                // The id of a button is its position in the items and, in the same way, in the
                // stored values; LigacaoRadio uses it for both.
                grupo->addButton(r, i);
                l->addWidget(r);
            }
            onde->addWidget(g);
            // Created before the connection to aoMudar. Qt calls the slots of a signal in the
            // order of connection, so the field already has the new value when the rules read it.
            new LigacaoRadio(g, grupo, cds_[indice(e.conjunto)], e.coluna, e.valores);
            connect(grupo, &QButtonGroup::idClicked, this, [this, c = e.coluna] { executa([this, c] { aoMudar(c); }); });
            w = g;
        } else if (e.controle == QLatin1String("imagem")) {
            criaImagem(e, onde);
            return;
        } else if (e.controle == QLatin1String("rtf")) {
            criaEditorAssinatura(e, onde);
            return;
        } else if (const SegredoEmpresa* s = segredo(e.coluna)) {
            w = criaSenhaSelada(e, *s, onde);
        } else {
            // "Calcular|% Juros por mês após": the caption's two parts stand before and after the edit.
            const QString antes_edit = e.rotulo.section(QLatin1Char('|'), 0, 0);
            ui::Controle c = ui::edit(nome.constData(), antes_edit, coluna, e.tipo == QLatin1String("text") ? 0 : 120);
            if (e.tamanho > 0) {
                c.maximo(e.tamanho);
            }
            ui::FormatoCampo formato;
            formato.exibicao = e.formato;
            if (!e.mascara.isEmpty()) {
                // Only the part before the first semicolon is the mask itself: "99:99;1;_" becomes
                // "99:99".
                formato.mascara = e.mascara.section(QLatin1Char(';'), 0, 0);
            }
            c.comFormato(formato);
            // A certificate's serial number, and the promotion logo's file, are chosen with
            // "Procurar" beside them.
            const bool logo = e.coluna == "LOGO_PROMOCAO";
            // rfind with position 0 is a test for the start of the text, so each
            // CERTIFICADO_DIGITAL_ column gets a line with room for the button.
            QHBoxLayout* certificado =
                e.coluna.rfind("CERTIFICADO_DIGITAL_", 0) == 0 || logo ? new QHBoxLayout : nullptr;
            // A caption in two parts, the edit between them ("... após" [30] "dias.").
            const QString depois = e.caixa.startsWith(QLatin1String("depois:")) ? e.caixa.mid(7)
                                   : e.rotulo.contains(QLatin1Char('|'))       ? e.rotulo.section(QLatin1Char('|'), 1)
                                                                               : QString();
            QHBoxLayout* entre = depois.isEmpty() ? nullptr : new QHBoxLayout;
            // An edit that goes on the line the one before it opened, its caption after it.
            QHBoxLayout* segue = e.caixa == QLatin1String("linha") ? linha_aberta_ : nullptr;
            // `segue` has just taken the line left by the edit before, so it can be replaced now.
            // An edit with a caption in two parts leaves its own line; any other edit leaves null.
            // Only one edit can therefore join a line, and a second one marked "linha" goes to the
            // page column.
            linha_aberta_ = entre;
            // A number that completes a check box's sentence ("23 - ... a Mais de" [30] "dias."):
            // on the box's line, right after it, its own caption after it.
            QCheckBox* completa = e.caixa.startsWith(QLatin1String("apos:")) ? caixaNumerada(e.pagina, e.caixa.mid(5))
                                                                             : nullptr;
            QHBoxLayout* apos = completa ? new QHBoxLayout : nullptr;
            // The first case that applies decides the layout. A code field passes null, which puts
            // it in the form's own layout; criaCodigo takes it out again a few steps later.
            auto* edit = static_cast<QLineEdit*>(
                f.adiciona(c, e.controle == QLatin1String("codigo") ? nullptr
                              : certificado                          ? certificado
                              : entre                                ? entre
                              : apos                                 ? apos
                              : segue                                ? segue
                                                                     : onde));
            if (apos) {
                poeAposCaixa(completa, apos, f.rotulo(e.objeto));
            }
            if (segue) {
                // Before the line's closing stretch, the caption after the edit.
                QLayoutItem* bloco = segue->takeAt(segue->count() - 1);
                // The block of this edit was the last item and is already out, so the last one now
                // is the stretch that ended the line. Putting back block, caption and stretch
                // turns [before][edit][after][stretch] into [before][edit][after][edit 2][caption
                // 2][stretch].
                QLayoutItem* fim_linha = segue->takeAt(segue->count() - 1);
                segue->addItem(bloco);
                if (QLabel* r = f.rotulo(e.objeto)) {
                    bloco->layout()->removeWidget(r);
                    segue->addWidget(r);
                }
                segue->addItem(fim_linha);
            }
            if (certificado) {
                criaProcurarCertificado(e, certificado, logo);
                onde->addLayout(certificado);
            }
            // The form puts a caption above its edit in one block. The caption is moved out of
            // that block to the start of the line, the second part follows the edit: "Calcular|%
            // Juros por mês após" reads [Calcular][edit][% Juros por mês após].
            if (entre) {
                QLabel* antes = f.rotulo(e.objeto);
                if (auto* bloco = entre->itemAt(0)->layout(); bloco && antes) {
                    bloco->removeWidget(antes);
                    entre->insertWidget(0, antes);
                }
                auto* fim = new QLabel(depois, this);
                fim->setObjectName(QStringLiteral("lbl") + e.objeto.mid(e.objeto.indexOf(QLatin1Char('_')) + 1) +
                                   QStringLiteral("_fim"));
                entre->addWidget(fim);
                entre->addStretch();
                onde->addLayout(entre);
                // The closing words are a label the form does not know. Without this entry they
                // would stay on screen when a rule hides the edit.
                acompanhantes_[e.objeto].push_back(fim);
            }
            if (e.caixa == QLatin1String("senha")) {
                edit->setEchoMode(QLineEdit::Password);
            } else if (e.caixa == QLatin1String("minusculas")) {
                // setText moves the cursor to the end and clears the modified flag, so both are
                // restored; without the flag the save would take the edit as untouched. It does
                // not emit textEdited, so the handler does not call itself.
                connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
                    if (t != t.toLower()) {
                        const int cursor = edit->cursorPosition();
                        edit->setText(t.toLower());
                        edit->setCursorPosition(cursor);
                        edit->setModified(true);
                    }
                });
            }
            if (e.controle == QLatin1String("codigo")) {
                criaCodigo(e, edit, onde);
            }
            if (e.coluna == "PERC_CUSTO_PRODUTO_ADMIN" || e.coluna == "PERC_CUSTO_PRODUTO_MASTER") {
                guardaPercentual(edit, e.coluna);
            }
            if (e.coluna == "SERIE_NF_CONSUMIDOR") {
                criaBotaoCscNfce(onde);
            }
            if (e.coluna == "QUANTIDADE_NOTAS_LOTE" || e.coluna.rfind("PERIODO_IMPORTACAO_", 0) == 0) {
                edit->installEventFilter(this);
                // Edits in this set have their whole text selected when they receive the focus;
                // see eventFilter.
                seleciona_.insert(edit);
            }
            w = edit;
        }
        // mostra uses this list to show or hide the caption along with its control.
        if (QLabel* r = f.rotulo(e.objeto)) {
            acompanhantes_[e.objeto].push_back(r);
        }
        (void)w;
    }

    // The check box of the page whose caption starts with its number ("23 - ...").
    QCheckBox* caixaNumerada(const QString& pagina, const QString& numero) const {
        const auto it = colunas_.find(pagina);
        QWidget* conteudo = it == colunas_.end() ? nullptr : it->second->parentWidget();
        if (!conteudo) {
            return nullptr;
        }
        // The separator belongs to the comparison, otherwise number 2 would also match the box "23
        // - ...".
        const QString inicio = numero.trimmed() + QStringLiteral(" - ");
        for (QCheckBox* cb : conteudo->findChildren<QCheckBox*>()) {
            if (cb->text().startsWith(inicio)) {
                return cb;
            }
        }
        return nullptr;
    }

    // The layout that holds `w` directly, under `raiz`.
    static QBoxLayout* layoutDe(QLayout* raiz, QWidget* w) {
        if (!raiz) {
            return nullptr;
        }
        if (raiz->indexOf(w) >= 0) {
            return qobject_cast<QBoxLayout*>(raiz);
        }
        for (int i = 0; i < raiz->count(); ++i) {
            if (QBoxLayout* l = layoutDe(raiz->itemAt(i)->layout(), w)) {
                return l;
            }
        }
        return nullptr;
    }

    // The line [box][number][caption] where the box stood; `linha` holds the number's block.
    void poeAposCaixa(QCheckBox* caixa, QHBoxLayout* linha, QLabel* rotulo) {
        QBoxLayout* dono = layoutDe(caixa->parentWidget() ? caixa->parentWidget()->layout() : nullptr, caixa);
        if (!dono) {
            return;
        }
        // The position is taken before the box is removed, so the new line lands exactly where the
        // box stood: a box at position 4 is replaced by a line at position 4.
        const int posicao = dono->indexOf(caixa);
        dono->removeWidget(caixa);
        linha->insertWidget(0, caixa);
        if (rotulo) {
            // The number's block was item 0 of the line and became item 1 when the box was put in
            // front. Its caption is taken out of the block and added after it, giving [23 - ... a
            // Mais de][30][dias.].
            if (auto* bloco = linha->itemAt(1)->layout()) {
                bloco->removeWidget(rotulo);
            }
            linha->addWidget(rotulo);
        }
        linha->addStretch();
        dono->insertLayout(posicao, linha);
    }

    // Builds label and edit by hand instead of through the form, because the form would bind the
    // edit to the column directly and show the sealed text. The form does not know this edit as a
    // result, so the label is recorded here and the binding goes to senhas_.
    QLineEdit* criaSenhaSelada(const Entrada& e, const SegredoEmpresa& s, QBoxLayout* onde) {
        auto* rotulo = new QLabel(e.rotulo, this);
        rotulo->setObjectName(QStringLiteral("lbl") + e.objeto.mid(e.objeto.indexOf(QLatin1Char('_')) + 1));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(e.objeto);
        if (e.caixa == QLatin1String("senha")) {
            edit->setEchoMode(QLineEdit::Password);
        }
        // The typed password, not its longer sealed form, is what the entry's size limits.
        if (e.tamanho > 0) {
            edit->setMaxLength(e.tamanho);
        }
        ui::aplicaEstiloFoco(edit);
        auto* bloco = new QVBoxLayout;
        bloco->setSpacing(1);
        bloco->addWidget(rotulo);
        bloco->addWidget(edit);
        onde->addLayout(bloco);
        acompanhantes_[e.objeto].push_back(rotulo);
        // btngravarClick goes through this list, since its search among the forms does not reach
        // these edits.
        senhas_.push_back(new LigacaoSenhaSelada(edit, cds_[indice(e.conjunto)], s));
        return edit;
    }

    void criaImagem(const Entrada& e, QBoxLayout* onde) {
        auto* imagem = new QLabel;
        imagem->setObjectName(e.objeto);
        imagem->setEnabled(false);
        imagem->setFixedSize(200, 120);
        imagem->setFrameShape(QFrame::Box);
        auto* selecionar = new QPushButton(QStringLiteral("Selecionar a Logo Marca"));
        selecionar->setObjectName(QStringLiteral("btnselecionar_logo_marca"));
        auto* excluir = new QPushButton(QStringLiteral("Excluir a Logo Marca"));
        excluir->setObjectName(QStringLiteral("btnexcluir_logo_marca"));
        auto* l = new QHBoxLayout;
        l->addWidget(new QLabel(e.rotulo));
        l->addWidget(imagem);
        l->addWidget(selecionar);
        l->addWidget(excluir);
        l->addStretch();
        onde->addLayout(l);
        imagem_logo_ = imagem;
        connect(selecionar, &QPushButton::clicked, this, [this] { executa([this] { selecionaLogo(); }); });
        connect(excluir, &QPushButton::clicked, this, [this] {
            executa([this] {
                // poeValor puts the row in edit state; clear then leaves the column null instead
                // of an empty text. mostraLogo treats null as no picture.
                poeValor("LOGO_MARCA", QString());
                geral().fieldByName("LOGO_MARCA").clear();
                mostraLogo();
            });
        });
    }

    // The picture file is loaded into the company row.
    void selecionaLogo() {
        const QString escolhida =
            escolheArquivo(QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG (*.jpeg)|*.jpeg|JPG (*.jpg)|*.jpg|PNG (*.png)|*.png"));
        if (escolhida.isEmpty()) {
            return;
        }
        QFile arquivo(escolhida);
        // The file is opened and read before the row is touched, so a file that cannot be opened
        // leaves the row and the picture shown as they were.
        if (!arquivo.open(QIODevice::ReadOnly)) {
            return;
        }
        const QByteArray bytes = arquivo.readAll();
        db::ClientDataSet& ds = geral();
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        // The picture goes into the row as bytes and reaches the database with the save; Limpar or
        // Sair drops it.
        ds.fieldByName("LOGO_MARCA").setValue(db::Value::bytes(bytes.toStdString()));
        mostraLogo();
    }

    // The NF-e printouts' logo is a file of the company's NF-e folder, not a column.
    void criaLogoNfe() {
        // If the catalogue has no such page there is no logo either. imagem_logo_nfe_ then stays
        // null, which mostraLogoNfe tests.
        const auto it = colunas_.find(QStringLiteral("tsnota_fiscal_nfe"));
        if (it == colunas_.end()) {
            return;
        }
        imagem_logo_nfe_ = new QLabel;
        imagem_logo_nfe_->setObjectName(QStringLiteral("imlogo_nfe"));
        imagem_logo_nfe_->setFixedSize(200, 120);
        imagem_logo_nfe_->setFrameShape(QFrame::Box);
        auto* selecionar = new QPushButton(QStringLiteral("Selecionar a Logo Marca da NF-e"));
        selecionar->setObjectName(QStringLiteral("btnselecionar_logo_nfe"));
        auto* l = new QHBoxLayout;
        l->addWidget(imagem_logo_nfe_);
        l->addWidget(selecionar);
        l->addStretch();
        it->second->addLayout(l);
        connect(selecionar, &QPushButton::clicked, this, [this] { executa([this] { selecionaLogoNfe(); }); });
    }

    void selecionaLogoNfe() {
        const QString escolhida = escolheArquivo(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
        if (escolhida.isEmpty()) {
            return;
        }
        if (geral().state() == db::ClientDataSet::State::Browse) {
            geral().edit();
        }
        if (QFileInfo::exists(escolhida)) {
            // This copy takes effect at once. It is a file and not part of the row, so Limpar and
            // Sair do not bring the earlier logo back.
            copiaImagem(escolhida, fiscal::arquivo_logo(fiscal::pasta_documentos_nfe()));
        }
        mostraLogoNfe();
    }

    // The picture replaces the one kept there only once it is copied whole; a copy that failed
    // says so and stops, leaving the older file and the row as they were.
    static void copiaImagem(const QString& escolhida, const QString& destino) {
        // Choosing the very file that is in use would copy it onto itself, so there is nothing to
        // do.
        if (QFileInfo(destino) == QFileInfo(escolhida)) {
            return;
        }
        // A name without an extension would be taken for a folder: give the folder, same name.
        const QString alvo = verifica_caminho_sem_extensao(destino)
                                 ? QFileInfo(destino).absolutePath() + QLatin1Char('/')
                                 : destino;
        try {
            copia_arquivo(escolhida, alvo, false, false);
        } catch (const std::runtime_error&) {
            mostra_mensagem(QStringLiteral("Não foi possível copiar a imagem \"%1\" para \"%2\". Verifique...")
                                .arg(QDir::toNativeSeparators(escolhida), QDir::toNativeSeparators(destino)),
                            true);
        }
    }

    void mostraLogoNfe() {
        if (!imagem_logo_nfe_) {
            return;
        }
        QPixmap p;
        // The path is asked for at every display and a missing or unreadable file gives an empty
        // frame.
        const QString arquivo = fiscal::arquivo_logo(fiscal::pasta_documentos_nfe());
        if (QFileInfo::exists(arquivo)) {
            p.load(arquivo);
        }
        imagem_logo_nfe_->setPixmap(p.isNull() ? QPixmap() : p.scaled(imagem_logo_nfe_->size(), Qt::KeepAspectRatio));
    }

    // The NFC-e's CSC is kept sealed in the company's NF-e configuration, not in this row.
    void criaBotaoCscNfce(QBoxLayout* onde) {
        auto* botao = new QPushButton(QStringLiteral("CSC da NFC-e"));
        botao->setObjectName(QStringLiteral("btncsc_nfce"));
        auto* linha = new QHBoxLayout;
        linha->addWidget(botao);
        linha->addStretch();
        onde->addLayout(linha);
        connect(botao, &QPushButton::clicked, this, [this] { executa([this] { fiscal::edita_csc_nfce(this); }); });
    }

    void criaProcurarCertificado(const Entrada& e, QHBoxLayout* linha, bool logo = false) {
        auto* procurar = new QToolButton;
        // Dropping the first three letters turns "edtcertificado_digital_nfe" into
        // "btnprocurar_certificado_digital_nfe", the name under which the UTILIZA_NFE rule shows
        // and hides this button.
        procurar->setObjectName(QStringLiteral("btnprocurar_") + e.objeto.mid(3));
        procurar->setText(QStringLiteral("Procurar"));
        procurar->setToolTip(QStringLiteral("Procurar"));
        linha->addWidget(procurar, 0, Qt::AlignBottom);
        linha->addStretch();
        // Cancelling the chooser keeps the certificate (or the file) already set.
        connect(procurar, &QToolButton::clicked, this, [this, coluna = e.coluna, logo] {
            executa([this, coluna, logo] {
                const QString escolhido = logo ? QDir::toNativeSeparators(escolheArquivo(
                                                     QStringLiteral("Jpg files (*.jpg)|*.jpg")))
                                               : escolhe_certificado(this);
                if (!escolhido.isEmpty()) {
                    // The serial number or file name goes into the row, not into the edit; the
                    // edit shows it through its binding.
                    poeValor(coluna.c_str(), escolhido);
                }
            });
        });
    }

    // Where the window's pictures are chosen (the file dialog unless a test answers).
    QString escolheArquivo(const QString& filtro) {
        // When escolhe_imagem is set it answers in place of the dialog and receives the filter as
        // written here, with "|" between the parts; Qt's dialog wants ";;" between them.
        return escolhe_imagem ? escolhe_imagem(this, filtro)
                              : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                             QString(filtro).replace(QLatin1Char('|'), QStringLiteral(";;")));
    }

    // Shows what the row holds now, saved or not. It is called after every step that can change
    // the column: opening, choosing, deleting and clearing. A null column or bytes that are no
    // readable picture empty the frame.
    void mostraLogo() {
        if (!imagem_logo_) {
            return;
        }
        QPixmap p;
        if (db::Field* f = campo("LOGO_MARCA"); f && !f->isNull()) {
            { const std::string b = f->value().asBytes(); p.loadFromData(reinterpret_cast<const uchar*>(b.data()), static_cast<uint>(b.size())); }
        }
        imagem_logo_->setPixmap(p.isNull() ? QPixmap() : p.scaled(imagem_logo_->size(), Qt::KeepAspectRatio));
    }

    void criaEditorAssinatura(const Entrada& e, QBoxLayout* onde) {
        auto* editor = new QTextEdit;
        editor->setObjectName(QStringLiteral("metexto"));
        // Pasted text arrives without its formatting, so bold set through the bar is the
        // formatting a user can add.
        editor->setAcceptRichText(false);
        editor->setFixedHeight(160);
        forms::OpcoesTextoRico opcoes;
        opcoes.somente_negrito = true;
        // The bar is created before the binding exists. The function therefore reads
        // ligaçãoEditor_ when it is called, not now, and does nothing while it is still null.
        opcoes.mudou = [this] {
            if (ui::LigacaoCampo* l = ligacaoEditor_) {
                l->grava();
            }
        };
        onde->addWidget(new forms::BarraTextoRico(editor, std::move(opcoes)));
        onde->addWidget(editor);
        ligacaoEditor_ = forms::ligaTextoRico(editor, cds_[indice(e.conjunto)], e.coluna, true);
        imagem_assinatura_ = new QLabel;
        imagem_assinatura_->setObjectName(QStringLiteral("dbimagem_ass_email"));
        imagem_assinatura_->setFixedSize(185, 125);
        imagem_assinatura_->setFrameShape(QFrame::Box);
        imagem_assinatura_->setScaledContents(true);
        onde->addWidget(new QLabel(QStringLiteral("Tamanho ideal 185x125px")));
        onde->addWidget(imagem_assinatura_);
        auto* procurar = new QToolButton;
        procurar->setObjectName(QStringLiteral("sbincluir_imagem_ass_email"));
        procurar->setToolTip(QStringLiteral("Procurar"));
        procurar->setText(QStringLiteral("..."));
        onde->addWidget(procurar);
        connect(procurar, &QToolButton::clicked, this, [this] { executa([this] { incluiImagemAssinatura(); }); });
    }

    void incluiImagemAssinatura() {
        const QString filtro =
            QStringLiteral("Bitmaps (*.bmp)|*.bmp|JPEG (*.jpeg)|*.jpeg|JPG (*.jpg)|*.jpg|PNG (*.png)|*.png");
        const QString escolhida = escolheArquivo(filtro);
        if (escolhida.isEmpty()) {
            return;
        }
        db::ClientDataSet& ds = geral();
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        // Without a program directory set, the folder of the executable is used. The picture is
        // copied to "Picture" below it under its own name, so choosing another file with the same
        // name replaces the earlier copy.
        const QString pasta = QDir(diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                : diretorio_programa)
                                  .filePath(QStringLiteral("Picture"));
        const QString copia = QDir(pasta).filePath(QFileInfo(escolhida).fileName());
        if (QFileInfo::exists(escolhida)) {
            copiaImagem(escolhida, copia);
        }
        // The row keeps the path of the copy, not of the file chosen, so the signature does not
        // depend on where the user picked it. A failed copy is reported by copiaImagem before this
        // point.
        ds.fieldByName("IMAGEM_ASS_EMAIL").setAsString(copia);
        mostraImagemAssinatura();
    }

    // An empty, missing or unreadable picture leaves the frame empty.
    void mostraImagemAssinatura() {
        if (!imagem_assinatura_) {
            return;
        }
        QPixmap p;
        const QString arquivo = valor("IMAGEM_ASS_EMAIL").trimmed();
        if (!arquivo.isEmpty()) {
            p.load(arquivo);
        }
        imagem_assinatura_->setPixmap(p);
    }

    // ---- lookup fields ---------------------------------------------------------------------

    void criaCodigo(const Entrada& e, QLineEdit* edit, QBoxLayout* onde) {
        // The lookup comes from the static list, so the pointer kept in the lambdas and in
        // codigos_ outlives the window.
        const Consulta* m = configuracoes::consulta(e.coluna);
        ui::Formulario& f = *forms_[indice(e.conjunto)];
        // The code, its button and its description side by side.
        auto* linha = new QHBoxLayout;
        // criaControle let the form add the edit at the end of its own layout, so the last item is
        // the block just created. This holds only while nothing else is added to that layout
        // between the two steps.
        QLayoutItem* bloco = f.layout()->takeAt(f.layout()->count() - 1);
        linha->addItem(bloco);
        auto* botao = new QToolButton;
        // A column shown a second time has an object name ending in "_2". Button and description
        // take the same ending, so that findChild and the form can tell the two sets apart.
        const QString sufixo = e.objeto.endsWith(QLatin1String("_2")) ? QStringLiteral("_2") : QString();
        botao->setObjectName(QStringLiteral("btn") + QString::fromStdString(e.coluna).toLower() + sufixo);
        botao->setText(QStringLiteral("..."));
        botao->setToolTip(QStringLiteral("Consulta"));
        // Clicking the button leaves the focus in the edit, and Tab moves past both the button and
        // the description.
        botao->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(botao, 0, Qt::AlignBottom);
        const QByteArray nomeDesc = (QStringLiteral("edt") + QString::fromStdString(e.descricao).toLower() + sufixo).toLatin1();
        auto* desc = static_cast<QLineEdit*>(
            f.adiciona(ui::edit(nomeDesc.constData(), e.rotulo_descricao, e.descricao.c_str(), 300), linha));
        // The description belongs to another table and is here for display; escreve fills it
        // whenever the code changes.
        if (ui::LigacaoCampo* l = f.ligacao(QString::fromLatin1(nomeDesc))) {
            l->defineSomenteLeitura(true);
        }
        desc->setFocusPolicy(Qt::NoFocus);
        linha->addStretch();
        onde->addLayout(linha);
        acompanhantes_[e.objeto].push_back(botao);
        acompanhantes_[e.objeto].push_back(desc);
        if (QLabel* r = f.rotulo(QString::fromLatin1(nomeDesc))) {
            acompanhantes_[e.objeto].push_back(r);
        }
        // A code without a lookup keeps the layout but gets neither a working button nor keys F3
        // and F4.
        if (!m) {
            return;
        }
        connect(botao, &QToolButton::clicked, this, [this, m, edit] {
            executa([this, m, edit] {
                consulta(*m);
                edit->setFocus();
            });
        });
        // Qt keeps one registration for each filter object, so installing the window again on an
        // edit that it already watches does not deliver events twice.
        edit->installEventFilter(this);
        codigos_[edit] = m;
        // Sim and AoSair are handled alike here. For Nao no check is attached to the field, and
        // the code is set through the lookup.
        if (m->digitado != Consulta::Digitado::Nao) {
            // The typed code is checked as the field takes it.
            db::ClientDataSet& ds = cds_[indice(e.conjunto)];
            ligaDigitacao(ds, *m);
        }
    }

    void ligaDigitacao(db::ClientDataSet& ds, const Consulta& m) {
        // Each code field wraps the afterOpen that was there and calls it first. For the general
        // dataset the innermost is aposAbrirGeral, so the other two datasets are open before the
        // text handlers are attached. The handler has to be set after an open because only then is
        // there a field to find.
        ds.afterOpen = [anterior = ds.afterOpen, this, &m](db::ClientDataSet& d) {
            if (anterior) {
                anterior(d);
            }
            if (db::Field* f = d.findField(m.codigo)) {
                f->onSetText = [this, &m](db::Field&, const QString& texto) { codigoDigitado(m, texto); };
            }
        };
    }

    // Code and description are always written together, and a null code empties the description
    // too, so the window does not show a name that belongs to another code. setValue is used
    // because this also runs inside the code field's own text handler.
    void escreve(const Consulta& m, const db::Value& codigo, const QString& nome) {
        db::ClientDataSet& ds = cds_[indice(m.conjunto)];
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        ds.fieldByName(m.codigo).setValue(codigo);
        ds.fieldByName(m.descricao).setValue(codigo.isNull() ? db::Value() : db::Value(nome));
    }

    // Runs in place of the plain assignment when text is set on a code field. It turns the text
    // into a key, reads the row, applies the rule and writes either the code with its name or
    // nothing in both fields.
    void codigoDigitado(const Consulta& m, const QString& texto) {
        db::Value codigo;
        if (m.largura_texto > 0) {
            codigo = db::Value(texto);
        } else {
            // In a table whose codes start at 0 a blank text must not become 0, since that is a
            // real code. It clears the field instead, except for CAD_TIPO_ITEM_PRODUTO, where
            // blank goes on and is looked up as 0.
            if (m.desde_zero && texto.trimmed().isEmpty() && m.tabela != "CAD_TIPO_ITEM_PRODUTO") {
                escreve(m, db::Value(), QString());
                return;
            }
            bool ok = false;
            // The leading zero makes a blank text readable as 0 and changes no other number: "12"
            // becomes "012", which is 12. A sign no longer parses, "-5" becomes "0-5", so negative
            // codes end in the message below along with letters and numbers too large for an int.
            const int n = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
            if (!ok) {
                mostra_erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
                // Leaves before escreve, so neither code nor description is changed by text that
                // is no number.
                throw Abort();
            }
            // A code kept as text is still read as a number first, which normalises it: "007" is
            // looked up as "7".
            codigo = m.texto_lido ? db::Value(QString::number(n)) : db::Value(n);
        }
        // A blank text key needs no query; the empty result counts as not found and clears the
        // field. A blank integer code was turned into 0 and is refused by leConsulta unless the
        // table starts at 0.
        const LinhaConsulta l = texto.trimmed().isEmpty() && m.largura_texto > 0 ? LinhaConsulta{} : leConsulta(m, codigo);
        // The order matters: decide may show a message about the row, so it is asked only when
        // there is one.
        if (l.achou && decide(m, l, true) == Decisao::Aceita) {
            escreve(m, l.codigo, l.nome);
        } else {
            escreve(m, db::Value(), QString());
        }
    }

    // Opens the lookup window of a code field and takes over what was chosen. Both sides talk
    // through globals: the search text, the filters and a start value go in, and texto_retorno or
    // codigo_retorno comes back. The chosen code is then read and judged again here, as a typed
    // one would be.
    void consulta(const Consulta& m) {
        const bool vazia = m.pesquisa.contains(QLatin1String("empty search text"));
        texto_retorno = vazia ? QString() : valor(m.descricao.c_str());
        if (m.tabela == "CAD_PRODUTO" && m.pesquisa.contains(QLatin1String("DESCRICAO_PRODUTO"))) {
            texto_retorno = valor("DESCRICAO_PRODUTO");
        }
        // The start value marks "nothing chosen" and must be no valid code. Where 0 is a real code
        // it is -1, so a returned 0 counts as a choice there and as none elsewhere.
        const int inicial = m.desde_zero ? -1 : 0;
        codigo_retorno = inicial;
        if (m.tabela == "CAD_PESSOA" || m.tabela == "CAD_PRODUTO" || m.tabela == "CAD_MODELO_ETIQUETA") {
            origem_dados = QStringLiteral("Servidor");
        }
        if (m.tabela == "CAD_PESSOA") {
            // All the person flags are set on every call, including those that come out false, so
            // a filter left by another window does not narrow or widen this lookup.
            const auto tem = [&](const char* t) { return m.pesquisa.contains(QLatin1String(t)); };
            consulta_clientes = tem("customers");
            consulta_fornecedores = tem("suppliers");
            consulta_vendedores = tem("sellers");
            consulta_funcionarios = tem("employees");
            consulta_transportadoras = tem("carriers");
            consulta_convenios = false;
        }
        if (m.tabela == "CAD_PRODUTO") {
            filtro_relatorio = m.pesquisa.contains(QLatin1String("service")) ? QStringLiteral("Prestação de Serviço")
                                                                               : QString();
        }
        // A lookup not registered yet leaves the button inert.
        auto tela = criaTela(m.tela_consulta, this);
        if (!tela) {
            return;
        }
        tela->exec();
        // The window is destroyed before its result is used; the result is in the globals, not in
        // the window.
        tela.reset();
        titulo_tela_atual = kTitulo;
        db::Value codigo;
        if (m.largura_texto > 0) {
            const QString t = texto_retorno.trimmed();
            // A returned text longer than the key cannot be a code and is ignored. For a width of
            // 8, a description of 20 characters left in texto_retorno changes nothing, while
            // "5.102" is looked up.
            if (t.isEmpty() || t.size() > m.largura_texto) {
                return;
            }
            codigo = db::Value(t);
        } else {
            // Closing the lookup without a choice leaves the field as it was; it does not clear
            // it.
            if (codigo_retorno == inicial) {
                return;
            }
            // These codes must be positive, so a returned 0 is ignored even when the start value
            // was -1.
            if ((m.texto_lido || m.tabela == "CAD_EMAIL_CONFIGURACAO_CONTA") && codigo_retorno <= 0) {
                return;
            }
            if (m.texto_lido) {
                // Handing the number over as text reuses the conversion for codes stored as text,
                // along with its check and its writing.
                codigoDigitado(m, QString::number(codigo_retorno));
                return;
            }
            codigo = db::Value(codigo_retorno);
        }
        const LinhaConsulta l = leConsulta(m, codigo);
        // The code came back from the window but no valid row stands behind it, for instance
        // because a per-company table has it under another company. The field is cleared.
        if (!l.achou) {
            escreve(m, db::Value(), QString());
            return;
        }
        switch (decide(m, l, false)) {
            case Decisao::Aceita: escreve(m, l.codigo, l.nome); break;
            case Decisao::Limpa: escreve(m, db::Value(), QString()); break;
            case Decisao::Mantem: break;
        }
    }

    // Opens the registration screen that belongs to a code field, set up through globals. A lookup
    // without such a screen, or with one that is not registered, does nothing.
    void cadastro(const Consulta& m, QLineEdit* edit) {
        if (m.tela_cadastro.isEmpty() || !telaRegistrada(m.tela_cadastro)) {
            return;
        }
        // What another window left in these globals would pick the row the registration opens on.
        cliente_selecionado = 0;
        if (m.tabela == "CAD_PESSOA") {
            limpa_selecao_pessoa();
            // True for this one column only, so the registration opens for carriers there and for
            // people in general elsewhere.
            cadastra_transportadora = m.codigo == "TRANSPORTADORA_PADRAO_NFE";
        } else if (m.tabela == "CAD_PRODUTO") {
            produto_selecionado = 0;
            importacao_em_andamento = false;
        }
        if (m.texto_lido) {
            // Passes the code in the edit to the registration; text that is no number gives 0.
            codigo_registro_atual = edit->text().toInt();
        }
        abreTela(m.tela_cadastro, this);
        // The globals set for the registration are put back, so that the next screen opened from
        // anywhere does not start on this record or as a carrier.
        codigo_registro_atual = 0;
        cadastra_transportadora = false;
        titulo_tela_atual = kTitulo;
        // The registration loaded its own screen and rights.
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, objectName());
    }

    // Collects the behaviour tied to keys, focus and mouse: the TLS list losing focus, the click
    // on the label beside a box, selecting the text of some edits, and F3 and F4 in code fields.
    // Events handled completely return true and go no further; the rest reach the base class.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == cbconfiguracao_tls_ && evento->type() == QEvent::FocusOut) {
            executa([this] { aoMudar("CONFIGURACAO_TLS"); });
        }
        if (alvo == rotulo_dias_ && evento->type() == QEvent::MouseButtonRelease) {
            auto* caixa = findChild<QCheckBox*>(QStringLiteral("cbmensagem_ultima_compra_cliente"));
            // The label acts only when the box itself could be clicked. click() behaves like the
            // user's own click, so the field is written and aoMudar runs.
            if (caixa && caixa->isEnabled() && !caixa->isHidden()) {
                caixa->click();
            }
            return true;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(alvo)) {
            if (evento->type() == QEvent::FocusIn && seleciona_.count(edit)) {
                // Deferred to the next turn of the event loop. When the focus comes from a mouse
                // click, the press that follows places the cursor and would undo a selection made
                // now.
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
            }
            const auto it = codigos_.find(edit);
            if (it != codigos_.end() && evento->type() == QEvent::KeyPress) {
                const int tecla = static_cast<QKeyEvent*>(evento)->key();
                const Consulta* m = it->second;
                // F4 opens the lookup as the button does, F3 the registration. The key is consumed
                // even when there is no registration screen.
                if (tecla == Qt::Key_F4) {
                    executa([this, m] { consulta(*m); });
                    return true;
                }
                if (tecla == Qt::Key_F3) {
                    executa([this, m, edit] { cadastro(*m, edit); });
                    return true;
                }
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

    // ---- guarded percentages ---------------------------------------------------------------

    void guardaPercentual(QLineEdit* edit, const std::string& coluna) {
        edit->installEventFilter(this);
        seleciona_.insert(edit);
        connect(edit, &QLineEdit::editingFinished, this, [this, coluna] {
            executa([this, coluna] {
                db::Field* f = campo(coluna.c_str());
                if (!f) {
                    return;
                }
                const auto texto = [](double v) { return QString::number(v, 'f', 2); };
                const double carregado = f->oldValue().asDouble();
                // Both values are compared with two decimals, as the user sees them. A loaded
                // 12.3412 that comes back from the edit as 12.34 is no change and asks for
                // nothing. The comparison is with the loaded value, so typing that one again does
                // not ask either.
                if (texto(f->asFloat()) == texto(carregado)) {
                    return;
                }
                // Tells the password dialog which level to demand. It is global, so it is switched
                // off again right after the question and does not affect other uses of the dialog.
                exige_administrador_master = true;
                const bool confirmada = confirma_senha_prevencao();
                exige_administrador_master = false;
                if (!confirmada) {
                    // Back to the value as loaded, not to its two-decimal text.
                    db::ClientDataSet& ds = conjuntoDe(coluna.c_str());
                    if (ds.state() == db::ClientDataSet::State::Browse) {
                        ds.edit();
                    }
                    ds.fieldByName(coluna.c_str()).setValue(f->oldValue());
                }
            });
        });
    }

    // ---- opening, rules, clearing ----------------------------------------------------------

    void aoMostrar() {
        geral().close();
        // The parameter has to be set while the dataset is closed, as it is used by the open that
        // follows.
        providers_[0]->param("CADASTRO") = empresa_atual;
        geral().open();
        if (geral().isEmpty() || geral().fieldByName("CADASTRO").asInteger() <= 0) {
            // This still runs inside the show event. The zero timer lets the showing finish and
            // closes the window from the event loop.
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        if (!confirma_senha_prevencao()) {
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        btnlimparClick();
        // These rules wait until the password was accepted, unlike those marked na_carga, which
        // already ran during open().
        aplicaRegras([](const RegraVisibilidade& r) { return r.ao_mostrar; });
        escondeAba(QStringLiteral("tsenvio_ftp"));
        escondeAba(QStringLiteral("tsgerenciamento_pedidos_produtos"));
        // The companion-services pages show only for the companies the workstation's settings name
        // (section [Servicos], CNPJs separated by ";"); none by default.
        db::Statement st(dm->Firebird, "SELECT CNPJ_CPF FROM CAD_EMPRESA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = empresa_atual;
        st.execute();
        const QString cnpj = st.next() ? st.field(0).asString().trimmed() : QString();
        st.close();
        const ArquivoIni ini(caminho_arquivo_ini());
        const auto lista = [&](const char* chave) {
            return ini.le(QStringLiteral("Servicos"), QString::fromLatin1(chave)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        };
        // A CNPJ has to match an entry of the list character for character; the entries are not
        // trimmed, so a space after a ";" becomes part of the next one. A company without a CNPJ
        // matches neither list. One that is in both gets only the first set of pages, because the
        // second test requires the first to have failed.
        const bool zentorix = !cnpj.isEmpty() && lista("CNPJ_Servicos_Zentorix").contains(cnpj);
        const bool notfis = !zentorix && !cnpj.isEmpty() && lista("CNPJ_Servicos_NOTFIS").contains(cnpj);
        if (!zentorix) {
            escondeAba(QStringLiteral("tsservicos_zentorix"));
        }
        if (!notfis) {
            escondeAba(QStringLiteral("tsservicos"));
        }
    }

    void escondeAba(const QString& objeto) {
        if (auto* p = findChild<QWidget*>(objeto)) {
            // A tab control keeps its pages inside an inner stacked widget, so the page's direct
            // parent is not the tab control. The walk stops at the nearest one, otherwise an outer
            // tab control would be asked about a page that is not its own.
            for (QWidget* w = p->parentWidget(); w; w = w->parentWidget()) {
                if (auto* t = qobject_cast<QTabWidget*>(w)) {
                    t->setTabVisible(t->indexOf(p), false);
                    break;
                }
            }
        }
    }

    // Called by every open of the general dataset. The other two datasets follow it with the same
    // key, or with 0 when there is no company row, so that they come up empty instead of keeping
    // another row.
    void aposAbrirGeral(db::ClientDataSet& ds) {
        const db::Value cadastro = ds.isEmpty() ? db::Value(0) : ds.fieldByName("CADASTRO").value();
        for (Conjunto c : {Conjunto::Servicos, Conjunto::Compras}) {
            cds_[indice(c)].close();
            providers_[indice(c)]->param("CADASTRO") = cadastro;
            cds_[indice(c)].open();
        }
        // Only now are all three datasets open. The rules read switches from any of them, and a
        // closed dataset would count as off.
        aplicaRegras([](const RegraVisibilidade& r) { return r.na_carga; });
        mostraLogo();
    }

    // Shows or hides a control together with its companions: captions, closing words, lookup
    // button and description. A name with no control behind it is ignored.
    void mostra(const char* objeto, bool sim) {
        const QString nome = QString::fromLatin1(objeto);
        if (auto* w = findChild<QWidget*>(nome)) {
            w->setVisible(sim);
        }
        const auto it = acompanhantes_.find(nome);
        if (it != acompanhantes_.end()) {
            for (QWidget* w : it->second) {
                w->setVisible(sim);
            }
        }
    }

    // The caller picks the rules: those for the load, those for the first showing, or those
    // triggered by a column. Values are read at the moment of the call, so unsaved changes count.
    void aplicaRegras(const std::function<bool(const RegraVisibilidade&)>& quais) {
        const auto v = [this](const char* c) { return valor(c); };
        for (const RegraVisibilidade& r : regrasVisibilidade()) {
            if (quais(r)) {
                const bool sim = r.condicao(v);
                for (const char* c : r.controles) {
                    mostra(c, sim);
                }
            }
        }
    }

    // Picks the rules that list the column as a trigger. It has to be called separately for each
    // column the program itself changes, because such a change produces no click.
    void aplicaRegrasDe(const std::string& coluna) {
        aplicaRegras([&](const RegraVisibilidade& r) {
            for (const char* g : r.gatilhos) {
                if (coluna == g) {
                    return true;
                }
            }
            return false;
        });
    }

    // A switch changed by the user.
    void aoMudar(const std::string& coluna) {
        // The service invoice needs the NF-e, so switching it on switches the NF-e on too, and
        // switching the NF-e off below switches the service invoice off ("1"). Each branch tests
        // the column the user changed, so one does not set off the other. The rules of the forced
        // column are applied by hand.
        if (coluna == "USA_SERVICO_NOTA_FISCAL_VENDA" && valor("USA_SERVICO_NOTA_FISCAL_VENDA") == QLatin1String("2")) {
            poeValor("UTILIZA_NFE", QStringLiteral("2"));
            aplicaRegrasDe("UTILIZA_NFE");
        }
        if (coluna == "UTILIZA_NFE" && valor("UTILIZA_NFE") != QLatin1String("2")) {
            poeValor("USA_SERVICO_NOTA_FISCAL_VENDA", QStringLiteral("1"));
            aplicaRegrasDe("USA_SERVICO_NOTA_FISCAL_VENDA");
        }
        if (coluna == "CONFIGURACAO_TLS" && valor("CONFIGURACAO_TLS") != QStringLiteral("Não gerenciar")) {
            // The running program's HTTPS calls follow the choice at once (no registry here).
            aplica_configuracao_tls(configuracao_tls_empresa(valor("CONFIGURACAO_TLS")));
        }
        if (coluna == "TIPO_CODIGO_BARRAS") {
            const QString tipo = valor("TIPO_CODIGO_BARRAS");
            // The supplier code is possible with "Grade" only, the validation with "Simples" or
            // "Grade". Choosing "Simples" therefore sets the first switch to "1" and leaves the
            // second alone; a third type sets both to "1".
            if (tipo != QLatin1String("Grade")) {
                poeValor("UTILIZA_FORNECEDOR_COD_BARRAS", QStringLiteral("1"));
            }
            if (tipo != QLatin1String("Simples") && tipo != QLatin1String("Grade")) {
                poeValor("VALIDAR_CODIGO_BARRA_PRODUTO", QStringLiteral("1"));
            }
            habilitaCodigoBarras();
        }
        // Comes last, so the rules of the changed column see the values that the branches above
        // have forced.
        aplicaRegrasDe(coluna);
    }

    // Enables the two boxes by the same conditions under which aoMudar leaves their values alone.
    // It runs on clearing too, as the type may have gone back to the stored one.
    void habilitaCodigoBarras() {
        const QString tipo = valor("TIPO_CODIGO_BARRAS");
        if (auto* w = findChild<QWidget*>(QStringLiteral("cbutiliza_fornecedor_cod_barras"))) {
            w->setEnabled(tipo == QLatin1String("Grade"));
        }
        if (auto* w = findChild<QWidget*>(QStringLiteral("cbvalidar_codigo_barra_produto"))) {
            w->setEnabled(tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade"));
        }
    }

    // Returns to the first page and discards everything not saved. Edits in progress are cancelled
    // in all three datasets before posted changes are undone. Controls that are not bound to a
    // column, the enabled boxes and the logo, are then refreshed by hand. aoMostrar also uses this
    // to start the window in a defined state.
    void btnlimparClick() {
        abas_.at(QStringLiteral("pc"))->setCurrentIndex(0);
        for (db::ClientDataSet* ds : {&compra(), &servico(), &geral()}) {
            ds->cancel();
        }
        for (db::ClientDataSet* ds : {&servico(), &compra(), &geral()}) {
            if (ds->changeCount() > 0) {
                ds->cancelUpdates();
            }
        }
        habilitaCodigoBarras();
        mostraLogo();
        if (auto* w = findChild<QWidget*>(QStringLiteral("edtnome"))) {
            w->setFocus();
        }
    }

    // ---- saving ----------------------------------------------------------------------------

    // Brings the pages that hold the control to the front and focuses it.
    void foca(const QString& objeto) {
        QWidget* w = findChild<QWidget*>(objeto);
        if (!w) {
            return;
        }
        for (QWidget* filho = w; filho; filho = filho->parentWidget()) {
            QWidget* pai = filho->parentWidget();
            if (!pai) {
                break;
            }
            // A page's parent is the inner stacked widget and the tab control is the parent of
            // that, so the tab control is looked for two levels above. The climb goes on to the
            // top, which brings a nested page and the page around it to the front.
            if (auto* t = qobject_cast<QTabWidget*>(pai->parentWidget())) {
                const int i = t->indexOf(filho);
                if (i >= 0) {
                    t->setCurrentIndex(i);
                }
            }
        }
        // Done last, because a control on a hidden page cannot take the focus.
        w->setFocus();
    }

    // Ends a failed check: the exception leaves verifica and btngravarClick before anything is
    // posted, and the window stays open on the control concerned.
    [[noreturn]] void recusa(const QString& objeto) {
        foca(objeto);
        throw Abort();
    }
    void exigeTexto(const char* coluna, const QString& rotulo, const QString& objeto) {
        if (verifica_campo_nao_informado(valor(coluna), rotulo)) {
            recusa(objeto);
        }
    }
    void exigeValor(const char* coluna, const QString& rotulo, const QString& objeto) {
        // A missing or null field is checked as 0.0, so it is treated like a number that was left
        // at zero.
        db::Field* f = campo(coluna);
        if (verifica_valor_nao_informado(rotulo, f && !f->isNull() ? f->asFloat() : 0.0)) {
            recusa(objeto);
        }
    }
    void mensagem(const QString& texto, const QString& objeto) {
        // The control is brought up first, so it is already visible when the message about it
        // appears.
        foca(objeto);
        mostra_mensagem(texto, true);
    }
    bool diretorioExiste(const char* coluna) {
        const QString d = valor(coluna).trimmed();
        // The blank test is needed because QDir takes an empty path as the current directory,
        // which exists.
        return !d.isEmpty() && QDir(d).exists();
    }
    // Accepts an empty time or one that reads as hours and minutes: "08:30" and "8:30" pass,
    // "25:00" and "8:3" do not. The edit to focus is found from the column name, "edt" plus the
    // name in lower case.
    void verificaHorario(const char* coluna, const QString& texto) {
        const QString v = valor(coluna);
        QString digitos;
        for (QChar c : v) {
            if (c.isDigit()) {
                digitos += c;
            }
        }
        // A masked edit that was left blank can still store its separators, as in "  :  ". Without
        // a digit the value counts as not given and is emptied; one that is empty already is left
        // alone, so the row is not put in edit for nothing.
        if (digitos.trimmed().isEmpty()) {
            if (!v.isEmpty()) {
                poeValor(coluna, QString());
            }
            return;
        }
        if (!QTime::fromString(v.trimmed(), QStringLiteral("hh:mm")).isValid() &&
            !QTime::fromString(v.trimmed(), QStringLiteral("h:mm")).isValid()) {
            mensagem(texto, QStringLiteral("edt") + QString::fromLatin1(coluna).toLower());
        }
    }

    // Runs before each post of the general dataset. A maximum of 0 means no limit. With a maximum
    // of 2 a default of 3 is refused, while 2 passes.
    void verificaCopias() {
        db::Field* maximo = geral().findField("QUANTIDADE_MAXIMA_COPIAS_PV");
        db::Field* padrao = geral().findField("QUANTIDADE_COPIAS_PEDIDO_VENDA");
        if (maximo && padrao && maximo->asInteger() > 0 && maximo->asInteger() < padrao->asInteger()) {
            mensagem(QStringLiteral("A quantidade padrão da impressão de pedidos de venda não pode ser maior que a "
                                    "quantidade máxima de cópias permitidas."),
                     QStringLiteral("edtquantidade_maxima_copias_pv"));
        }
    }

    // Checks the settings before the save, most of them only while the switch they belong to is
    // on, so fields hidden by a rule do not block it. The sequence decides which problem the user
    // sees first. It works on the values in the row, which is why btngravarClick writes pending
    // input there beforehand.
    void verifica() {
        const auto on = [this](const char* c) { return valor(c) == QLatin1String("2"); };
        exigeTexto("NOME", QStringLiteral("Nome da Empresa"), QStringLiteral("edtnome"));
        exigeTexto("FANTASIA", QStringLiteral("Nome Fantasia da Empresa"), QStringLiteral("edtfantasia"));
        if (on("GERA_CODIGO_BARRA")) {
            exigeTexto("TIPO_GERACAO_CODIGO_BARRA", QStringLiteral("Tipo da Geração do Código de Barra"),
                       QStringLiteral("cbtipo_geracao_codigo_barra"));
            // EAN-13 codes need a prefix, the other types a digit. The same distinction decides
            // which of the two controls is visible.
            if (valor("TIPO_GERACAO_CODIGO_BARRA") != QLatin1String("EAN-13")) {
                exigeValor("DIGITO_CODIGO_BARRA", QStringLiteral("Dígito do Código de Barra"),
                           QStringLiteral("cbdigito_codigo_barra"));
            } else {
                exigeValor("PREFIXO_CODIGO_BARRA_EAN13", QStringLiteral("Prefixo do Código de Barra EAN 13"),
                           QStringLiteral("edtprefixo_codigo_barra_ean13"));
            }
        }
        if (campo("DIAS_ATRASO_SPC") == nullptr || campo("DIAS_ATRASO_SPC")->asInteger() < 1) {
            exigeValor("DIAS_ATRASO_SPC", QStringLiteral("Dias do Atraso do SPC"), QStringLiteral("edtdias_atraso_spc"));
        }
        if (on("UTILIZA_COMPRA_CARTAO_BNDES")) {
            exigeValor("FORNECEDOR_CARTAO_BNDES", QStringLiteral("Fornecedor Cartão BNDES"),
                       QStringLiteral("edtfornecedor_cartao_bndes"));
            exigeValor("FORMA_PAGTO_CARTAO_BNDES_AVIST", QStringLiteral("Forma Pagamento Cartão BNDES"),
                       QStringLiteral("edtforma_pagto_cartao_bndes_avist"));
            exigeValor("DIA_VENCTO_CARTAO_BNDES", QStringLiteral("Dia Vencimento Cartão BNDES"),
                       QStringLiteral("edtdia_vencto_cartao_bndes"));
        }
        if (on("UTILIZA_LIMITE_DESCONTO_VENDA")) {
            exigeValor("PERCENTUAL_LIMITE_DESCONTO", QStringLiteral("Percentual do Limite de Desconto"),
                       QStringLiteral("edtpercentual_limite_desconto"));
        }
        // The check reacts to an explicit "1"; a null switch passes.
        if (valor("OPCAO_IMPRESSAO_PEDIDO_VENDA") == QStringLiteral("Impressora Térmica") &&
            valor("UTILIZA_IMPRESSORA_TERMICA") == QLatin1String("1")) {
            mensagem(QStringLiteral("Marque a Opção \"Utiliza Impressora Térmica\" para selecionar este tipo de Impressão."),
                     QStringLiteral("cbutiliza_impressora_termica"));
        }
        verificaHorario("HORARIO_REDUCAO_Z_SEG_A_SEX",
                        QStringLiteral("Horário da Redução Z de Segunda à Sexta Inválido. Verifique..."));
        verificaHorario("HORARIO_REDUCAO_Z_SABADO", QStringLiteral("Horário da Redução Z de Sábado Inválido. Verifique..."));
        verificaHorario("HORARIO_REDUCAO_Z_DOMINGO",
                        QStringLiteral("Horário da Redução Z de Domingo Inválido. Verifique..."));
        if (on("ATUALIZA_CLIENTE_PERIODO")) {
            exigeValor("DIAS_ATUALIZA_CLIENTE_PERIODO", QStringLiteral("Dias Limite para Atualizar os Dados do Cliente"),
                       QStringLiteral("edtqtde_dias_atualiza_cliente"));
        }
        if (on("USA_SERVICO_NOTA_FISCAL_VENDA")) {
            exigeValor("ALIQUOTA_ISS", QStringLiteral("Alíquota de Iss da Nota Fiscal de Serviço"),
                       QStringLiteral("edtaliquota_iss"));
            exigeValor("SERIE_NOTA_FISCAL_SERVICO", QStringLiteral("Série da Nota Fiscal de Serviço"),
                       QStringLiteral("edtserie_nota_fiscal_servico"));
        }
        if (on("USA_LIMITE_ITENS_NOTA_VENDA")) {
            exigeValor("QUANTIDADE_ITENS_NOTA_PRODUTO", QStringLiteral("Quantidade de Itens da Nota Fiscal de Venda"),
                       QStringLiteral("edtquantidade_itens_nota_produto"));
            if (on("USA_SERVICO_NOTA_FISCAL_VENDA")) {
                exigeValor("QUANTIDADE_ITENS_NOTA_SERVICO", QStringLiteral("Quantidade de Itens da Nota Fiscal de Serviço"),
                           QStringLiteral("edtquantidade_itens_nota_servico"));
            }
        }
        // This directory is optional: blank passes, but a path that is given has to exist. The
        // scale's directory below is required once the scale is in use.
        if (!valor("DIRETORIO_ARQUIVO_XML_PAF_ECF").trimmed().isEmpty() && !diretorioExiste("DIRETORIO_ARQUIVO_XML_PAF_ECF")) {
            mensagem(QStringLiteral("Diretório da Geração do Arquivo XML do PAF-ECF Inexistente. Verifique..."),
                     QStringLiteral("edtdiretorio_arquivo_xml_paf_ecf"));
        }
        if (on("UTILIZA_BALANCA_ETIQUETA")) {
            exigeTexto("MODELO_BALANCA_ETIQUETA", QStringLiteral("Modelo da Balança de Etiquetas"),
                       QStringLiteral("cbmodelo_balanca_etiqueta"));
            if (!diretorioExiste("DIRETORIO_ARQUIVO_BALANCA")) {
                mensagem(QStringLiteral("Diretório do Arquivo da Balança não Informado ou Inexistente. Verifique..."),
                         QStringLiteral("edtdiretorio_arquivo_balanca"));
            }
            exigeValor("POS_INICIAL_PRODUTO_BALANCA", QStringLiteral("Posição Inicial do Dígito do Produto na Balança"),
                       QStringLiteral("edtpos_inicial_produto_balanca"));
            exigeValor("POS_FINAL_PRODUTO_BALANCA", QStringLiteral("Posição Final do Dígito do Produto na Balança"),
                       QStringLiteral("edtpos_final_produto_balanca"));
            exigeTexto("CARACTER_BALANCA_ETIQUETA", QStringLiteral("Caracter Inicial da Balança de Etiquetas"),
                       QStringLiteral("edtcaracter_balanca_etiqueta"));
            exigeTexto("NOME_CAMPO_IMPRESSO_ETIQUETA", QStringLiteral("Nome do Campo Impresso na Etiqueta da Balança"),
                       QStringLiteral("cbnome_campo_impresso_etiqueta"));
            exigeValor("POSICAO_INICIAL_CAMPO_BALANCA", QStringLiteral("Posição Inicial do Campo da Etiqueta da Balança"),
                       QStringLiteral("edtposicao_inicial_campo_balanca"));
            exigeValor("POSICAO_FINAL_CAMPO_BALANCA", QStringLiteral("Posição Final do Campo da Etiqueta da Balança"),
                       QStringLiteral("edtposicao_final_campo_balanca"));
        }
        // There is no switch for the CT-e here; having a certificate for it stands for using it,
        // and then the series is required.
        if (!valor("CERTIFICADO_DIGITAL_CTE").isEmpty()) {
            exigeValor("SERIE_CTE", QStringLiteral("Série do Conhecimento de Transporte (CT-e)"), QStringLiteral("edtserie_cte"));
        }
        if (on("GERA_SPED_FISCAL")) {
            exigeTexto("PERFIL_SPED_FISCAL", QStringLiteral("Perfil do SPED FISCAL"), QStringLiteral("cbperfil_sped_fiscal"));
            exigeTexto("INDICADOR_TIPO_ATIVIDADE", QStringLiteral("Indicador do Tipo de Atividade"),
                       QStringLiteral("cbindicador_tipo_atividade"));
            exigeTexto("INDICADOR_PERIODO_APURACAO_IPI", QStringLiteral("Indicador do Período de Apuração do IPI"),
                       QStringLiteral("cbindicador_periodo_apuracao_ipi"));
            exigeTexto("PLANO_CONTAS_ESTOQUE_PRODUTO", QStringLiteral("Plano de Contas do Estoque dos Produtos"),
                       QStringLiteral("edtplano_contas_estoque_produto"));
            // The account itself is not enough, it must carry an analytic account code. An account
            // that does not exist for this company gives no row and so ends in the same message.
            db::Statement st(dm->Firebird,
                             "SELECT CODIGO_CONTA_ANALITICA FROM CAD_PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
            st.param("EMPRESA") = empresa_atual;
            st.param("CADASTRO") = valor("PLANO_CONTAS_ESTOQUE_PRODUTO");
            st.execute();
            const QString conta = st.next() ? st.field(0).asString().trimmed() : QString();
            st.close();
            if (conta.isEmpty()) {
                mensagem(QStringLiteral("O Plano de Contas do Estoque dos Produtos não tem o Código da Conta Analítica "
                                        "Informado.\rPressione a tecla F3 para Informar..."),
                         QStringLiteral("edtplano_contas_estoque_produto"));
            }
        }
        if (on("UTILIZA_NFE")) {
            if (on("LISTAR_COMPLEMENTO_PRODUTO_NFE")) {
                exigeTexto("TIPO_COMPLEMENTO_PRODUTO_NFE", QStringLiteral("Tipo do Complemento do Produto na NFe"),
                           QStringLiteral("cbtipo_complemento_produto_nfe"));
            }
            exigeTexto("CERTIFICADO_DIGITAL_NFE", QStringLiteral("Certificado Digital da NF-e"),
                       QStringLiteral("edtcertificado_digital_nfe"));
            exigeTexto("OPCAO_IMPRESSAO_NFE", QStringLiteral("Opção da Impressão da DANFE"),
                       QStringLiteral("rgopcao_impressao_nfe"));
            exigeTexto("AMBIENTE_NFE", QStringLiteral("Ambiente da NF-e"), QStringLiteral("rgambiente_nfe"));
            exigeValor("REGIME_TRIBUTARIO_NOTA_VENDA", QStringLiteral("Regime Tributário da NF-e"),
                       QStringLiteral("edtregime_tributario_nota_venda"));
        }
        if (on("USA_TERMINAL_CONSULTA_PRECO") && !diretorioExiste("DIRETORIO_TERMINAL_CONSULTA")) {
            mensagem(QStringLiteral("Diretório do Terminal de Consulta do Preço do Produto não Informado ou Inexistente. "
                                    "Verifique..."),
                     QStringLiteral("edtdiretorio_terminal_consulta"));
        }
        if (on("UTILIZA_CARTAO_FIDELIDADE")) {
            exigeValor("PERCENTUAL_CARTAO_FIDELIDADE", QStringLiteral("Percentual do Cartão Fidelidade"),
                       QStringLiteral("edtpercentual_cartao_fidelidade"));
        }
        // Price table, vehicle and equipment exclude each other. With the price table on, neither
        // of the others may be on; without it, vehicle and equipment may not both be on.
        if (on("UTILIZA_TABELA_PRECO_VENDA")) {
            if (on("USA_VEICULO_PEDIDO_VENDA")) {
                mensagem(QStringLiteral("O Sistema está Configurado para Utilizar a Tabela de Preço de Venda.\rPara "
                                        "Utilizar o Veículo na Tela do Pedido de Venda, desmarque a Opção \"Utiliza "
                                        "Tabela de Preço de Venda\""),
                         QStringLiteral("cbutiliza_tabela_preco_venda"));
            }
            if (on("USA_EQUIPAMENTO_PEDIDO_VENDA")) {
                mensagem(QStringLiteral("O Sistema está Configurado para Utilizar a Tabela de Preço de Venda.\rPara "
                                        "Utilizar o Equipamento na Tela do Pedido de Venda, desmarque a Opção \"Utiliza "
                                        "Tabela de Preço de Venda\""),
                         QStringLiteral("cbutiliza_tabela_preco_venda"));
            }
        } else if (on("USA_VEICULO_PEDIDO_VENDA") && on("USA_EQUIPAMENTO_PEDIDO_VENDA")) {
            mensagem(QStringLiteral("O Sistema está Configurado para Utilizar o Veículo no Pedido de Venda.\rPara Utilizar "
                                    "o Equipamento na Tela do Pedido de Venda, desmarque a Opção \"Utiliza Veículo no "
                                    "Pedido de Venda\""),
                     QStringLiteral("cbusa_veiculo_pedido_venda"));
        }
        if (on("USA_TELA_FUNCION_ORDEM_SERVICO")) {
            exigeValor("PRODUTO_HORAS_TRABALHADAS", QStringLiteral("Produto Padrão para o Serviço"),
                       QStringLiteral("edtcadastro_produto"));
        }
    }

    // Saves in a fixed order: pending input into the row, checks, older secrets sealed, each
    // dataset posted, and all changes sent to the database in one call. An exception on the way
    // keeps the window open with the user's input.
    void btngravarClick() {
        // What is being typed goes into the row first.
        if (auto* f = qobject_cast<QLineEdit*>(focusWidget()); f && f->isModified()) {
            // The edit belongs to one of the three forms, and the others return no binding for its
            // name. The modified flag is cleared first, so that the edit does not write the same
            // text again when it loses the focus.
            for (auto& form : forms_) {
                if (ui::LigacaoCampo* l = form->ligacao(f->objectName())) {
                    f->setModified(false);
                    l->grava();
                }
            }
        }
        // Covers the secrets, whose edits the forms do not know. Those that were not typed in are
        // skipped by confirma.
        for (LigacaoSenhaSelada* l : senhas_) {
            l->confirma();
        }
        if (geral().isEmpty()) {
            return;
        }
        verifica();
        // The row must be in edit state even if nothing was typed, because selaFormasAntigas does
        // nothing on a row that is only being browsed.
        if (geral().state() == db::ClientDataSet::State::Browse) {
            geral().edit();
        }
        selaFormasAntigas(geral());
        for (const char* c : {"CFOP_FATURAMENTO_ORDEM_SERVICO", "CFOP_ECF_ORDEM_SERVICO"}) {
            db::Field& f = geral().fieldByName(c);
            // A blank code is stored as null, meaning no code: "   " becomes null, and a real code
            // stays as it is.
            if (!f.isNull() && f.asString().trimmed().isEmpty()) {
                f.clear();
            }
        }
        // Triggers verificaCopias through beforePost, so that check comes after those of verifica
        // and can still stop the save.
        geral().post();
        for (db::ClientDataSet* ds : {&servico(), &compra()}) {
            // An empty dataset has no row to edit; it stays in browse state and is passed over by
            // the sealing and by the post below.
            if (ds->state() == db::ClientDataSet::State::Browse && !ds->isEmpty()) {
                ds->edit();
            }
            selaFormasAntigas(*ds);
            if (ds->state() != db::ClientDataSet::State::Browse) {
                ds->post();
            }
        }
        // All three datasets hold parts of the same company row, so they are handed over together.
        // If none of them has changes, the database is not touched and the window just closes.
        if (geral().changeCount() > 0 || servico().changeCount() > 0 || compra().changeCount() > 0) {
            salva_alteracoes(dm->Firebird, std::vector<db::ClientDataSet*>{&geral(), &servico(), &compra()});
        }
        // Closing goes through done, which reloads the session data, so the program works with the
        // new settings from here on.
        accept();
    }

    // A secret an older version kept in another form is sealed by this save.
    static void selaFormasAntigas(db::ClientDataSet& ds) {
        if (ds.state() == db::ClientDataSet::State::Browse) {
            return;
        }
        // The whole table is tried on each dataset, and findField gives null for the columns
        // another one holds. Empty values and values already sealed are skipped, so repeated saves
        // do not seal twice. An older value is first opened in the form noted for its column and
        // then sealed.
        for (const SegredoEmpresa& s : kSegredos) {
            db::Field* f = ds.findField(s.coluna);
            if (f && !f->asString().isEmpty() && !segredo_selado(f->asString())) {
                f->setAsString(sela_segredo(abre_segredo(f->asString(), s.antiga)));
            }
        }
    }

    std::array<std::unique_ptr<ui::Formulario>, 3> forms_;
    // Tab controls by object name, "pc" and the nested ones, as the page table refers to them.
    std::map<QString, QTabWidget*> abas_;
    // The column layout of each page that holds controls, by the page's object name.
    std::map<QString, QVBoxLayout*> colunas_;
    std::map<QString, QVBoxLayout*> grupos_;
    // What has to appear and disappear with a control, by the control's object name.
    std::map<QString, std::vector<QWidget*>> acompanhantes_;
    // The line the last edit with a caption in two parts opened, for an edit that goes on it.
    QHBoxLayout* linha_aberta_ = nullptr;
    // Edits that react to F3 and F4, with the lookup each one uses.
    std::map<QLineEdit*, const Consulta*> codigos_;
    std::set<QLineEdit*> seleciona_;
    QLabel* imagem_logo_ = nullptr;
    QLabel* imagem_logo_nfe_ = nullptr;
    QLabel* rotulo_dias_ = nullptr;
    QWidget* cbconfiguracao_tls_ = nullptr;
    // Null until constroi has created it near its end; the handler of the top tabs that uses it is
    // connected after that.
    PaginasServicos* servicos_ = nullptr;
    QLabel* imagem_assinatura_ = nullptr;
    ui::LigacaoCampo* ligacaoEditor_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    std::vector<LigacaoSenhaSelada*> senhas_;
    bool mostrada_ = false;
    bool fechando_ = false;
};

}  // namespace

void registra_tela_empresa_configuracoes() {
    // A new window is built for each opening, so the flags for the first showing and for closing
    // always start out false.
    registerScreen(kNomeTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_empresa_configuracoes>(pai);
    });
}

}  // namespace zx::admin
