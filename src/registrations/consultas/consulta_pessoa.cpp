// The person lookup: customers, suppliers, sellers, employees, carriers and agreement partners
// of CAD_PESSOA, the roles listed chosen by the caller's flags.

#include "registrations/consultas/consultas.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

#include <algorithm>
#include <array>

namespace zx::consultas {
namespace {

// The values index kPapeis and flags() alike, so a role added here needs its entry at the same
// position in both. Papeis stands last and therefore equals the number of roles, 6, which sizes
// the arrays and ends the loops.
enum Papel { Cliente, Fornecedor, Vendedor, Funcionario, Transportadora, Convenio, Papeis };

// One row holds what varies by role: the checkbox, the window title, the filter condition and the
// inactive test are all drawn from it. The captions carry accents and are read with fromUtf8,
// while the object names are plain and go through fromLatin1.
struct DadosPapel {
    const char* caixa;
    const char* rotulo;
    const char* titulo_janela;
    const char* titulo_nome;
    const char* tipo;     // the role flag
    const char* inativo;  // the role's inactive column (agreements have none)
};

// Rows stand in the order of Papel, since they are looked up by position: kPapeis[Vendedor] must
// be the seller's row. The null in the last row has to be ruled out before use, as condicao() and
// coresLinha() do.
const std::array<DadosPapel, Papeis> kPapeis{{
    {"cbtipo_cliente", "Clientes", "Consulta dos Clientes", "Razão Social / Nome do Cliente", "TIPO_CLIENTE",
     "CLI_INATIVO"},
    {"cbtipo_fornecedor", "Fornecedores", "Consulta dos Fornecedores", "Razão Social / Nome do Fornecedor",
     "TIPO_FORNECEDOR", "FOR_INATIVO"},
    {"cbtipo_vendedor", "Vendedores", "Consulta dos Vendedores", "Nome do Vendedor", "TIPO_VENDEDOR", "VEN_INATIVO"},
    {"cbtipo_funcionario", "Funcionários", "Consulta dos Funcionários", "Nome do Funcionário", "TIPO_FUNCIONARIO",
     "FUN_INATIVO"},
    {"cbtipo_transportadora", "Transportadoras", "Consulta das Transportadoras",
     "Razão Social / Nome da Transportadora", "TIPO_TRANSPORTADORA", "TRA_INATIVO"},
    {"cbtipo_convenio", "Convênios", "Consulta dos Convênios", "Razão Social / Nome do Convênio", "TIPO_CONVENIO",
     nullptr},
}};

// Reads the caller's globals anew at each call, so the title chosen in antesDaConsulta() and the
// filter built in condicao() agree only while the globals stay unchanged between the two. The
// order follows Papel.
std::array<bool, Papeis> flags() {
    return {consulta_clientes,        consulta_fornecedores,    consulta_vendedores,
            consulta_funcionarios,    consulta_transportadoras, consulta_convenios};
}

// Grid columns, in the order they are declared below.
enum Coluna { cCadastro, cNome, cCnpj, cFantasia, cFone1, cFone2, cCelular, cEmail, cContato, cCidade };

// The ticked role steers the window. antesDaConsulta() sets it from the caller's flags,
// papelClicado() changes it and runs the query again, and condicao() and coresLinha() read it back
// through papelMarcado().
class Tfrmcons_pessoa : public forms::JanelaConsulta {
public:
    // The company's settings are read once here, so a change to them shows only in a window built
    // later. The widgets are children of the window or of the group box, and Qt deletes them with
    // their parent.
    Tfrmcons_pessoa(forms::DeclaracaoConsulta d, QWidget* pai) : forms::JanelaConsulta(std::move(d), pai) {
        const bool caixa = origem_dados == QLatin1String("Frente Caixa") && dm_frente_caixa;
        // The point of sale has a company dataset of its own. It is used only when the caller came
        // from there and its data module exists; otherwise the main module's serves.
        db::ClientDataSet& empresa = caixa ? dm_frente_caixa->qryempresa : dm->qryempresa;
        const auto chave = [&](const char* campo) {
            const db::Field* f = empresa.active() ? empresa.findField(campo) : nullptr;
            // A setting counts as on only when its text is "2"; a closed dataset or a missing
            // field reads as off.
            return f && f->asString() == QLatin1String("2");
        };
        lista_contato_ = chave("LISTAR_CONTATO_CONS_CLIENTE");
        atraso_ = chave("MOSTRA_CLIENTE_EM_ATRASO");

        grupo_ = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        grupo_->setObjectName(QStringLiteral("gbfiltro"));
        auto* linha = new QHBoxLayout(grupo_);
        todos_ = new QCheckBox(QStringLiteral("Todos"), grupo_);
        todos_->setObjectName(QStringLiteral("cbtipo_todos"));
        linha->addWidget(todos_);
        connect(todos_, &QCheckBox::clicked, this, [this](bool m) { executa([this, m] { papelClicado(-1, m); }); });
        for (int p = 0; p < Papeis; ++p) {
            papeis_[p] = new QCheckBox(QString::fromUtf8(kPapeis[p].rotulo), grupo_);
            papeis_[p]->setObjectName(QString::fromLatin1(kPapeis[p].caixa));
            linha->addWidget(papeis_[p]);
            // p is captured by value because each box must keep its own role number after the loop
            // has moved on.
            connect(papeis_[p], &QCheckBox::clicked, this,
                    [this, p](bool m) { executa([this, p, m] { papelClicado(p, m); }); });
        }
        // The filter box takes position 1 and the legend position 2 further down, so the two stay
        // together in that order.
        corpo()->insertWidget(1, grupo_);

        auto* legenda = new QHBoxLayout;
        // Returns the label so that it can be kept. Only the overdue one is, because its
        // visibility depends on a setting.
        const auto rotulo = [&](const char* nome, const QString& texto, const char* estilo) {
            auto* l = new QLabel(texto, this);
            l->setObjectName(QString::fromLatin1(nome));
            l->setStyleSheet(QString::fromLatin1(estilo));
            legenda->addWidget(l);
            return l;
        };
        lblatraso_ = rotulo("lblatraso", QStringLiteral("Amarelo são clientes que possuem contas a receber em atraso"),
                            "background-color: yellow;");
        rotulo("lblspc", QStringLiteral("Vermelho são clientes no SPC"), "color: red;");
        rotulo("lblinativo", QStringLiteral("Azul são clientes Inativos"), "color: blue;");
        rotulo("lblbloqueado", QStringLiteral("Roxo são clientes bloqueados na venda Crediário"), "color: purple;");
        rotulo("lblativo", QStringLiteral("Pretos são clientes Ativos"), "color: black;");
        corpo()->insertLayout(2, legenda);
        // Hidden until papelClicado() shows it for the suppliers.
        mostraColuna(cCnpj, false);
    }

protected:
    void antesDaConsulta() override {
        // The company's choice of columns: contacts and phones, or the trade name.
        auto* fantasia = caixaModo(1);
        // Mode 1 is the trade name, the second entry of the modes declared in
        // membro_consulta_pessoa(). When its column is not listed, the search by it goes too,
        // disabled as well as hidden.
        fantasia->setVisible(!lista_contato_);
        fantasia->setEnabled(!lista_contato_);
        // Listing contacts adds three columns and drops one, so the others give up room: the name
        // goes from 380 to 240.
        larguraColuna(cCadastro, lista_contato_ ? 45 : 50);
        larguraColuna(cNome, lista_contato_ ? 240 : 380);
        larguraColuna(cCidade, lista_contato_ ? 120 : 150);
        mostraColuna(cFantasia, !lista_contato_);
        for (int c : {cFone2, cCelular, cContato}) {
            mostraColuna(c, lista_contato_);
        }
        mostraColuna(cCnpj, false);

        // While this is set, papelClicado() returns before running a query. Without it the call
        // below would start one from inside the preparation of another.
        consulta_em_andamento = true;
        const auto f = flags();
        // Ends up as the last flagged role, which is the only one when quantos is 1, the sole case
        // that uses it.
        int unico = -1;
        int quantos = 0;
        for (int p = 0; p < Papeis; ++p) {
            if (f[p]) {
                unico = p;
                ++quantos;
            }
        }
        if (quantos == 1) {
            setWindowTitle(QString::fromUtf8(kPapeis[unico].titulo_janela));
            titulo_nome_ = QString::fromUtf8(kPapeis[unico].titulo_nome);
            // A single role leaves nothing to choose, so the filter box disappears and the role is
            // ticked in code.
            grupo_->hide();
            papeis_[unico]->setChecked(true);
            // setChecked() emits no clicked signal, so the handler is called by hand. For
            // suppliers this also brings back the CNPJ column hidden above and narrows the name to
            // 274.
            papelClicado(unico, true);
        } else {
            setWindowTitle(QStringLiteral("Consulta das Pessoas"));
            titulo_nome_ = QStringLiteral("Razão Social / Nome da Pessoa");
            grupo_->show();
            todos_->setChecked(true);
            for (int p = 0; p < Papeis; ++p) {
                papeis_[p]->setChecked(false);
                papeis_[p]->setVisible(f[p] || quantos == 0);
            }
        }
        titulo_tela_atual = windowTitle();
        tituloColuna(cNome, titulo_nome_);
        consulta_em_andamento = false;
        // The legend goes with the count: when the setting is off, ATRASO is 0 in every row and no
        // row turns yellow.
        lblatraso_->setVisible(atraso_);
    }

    std::string textoSelecao() const override {
        // The overdue count only when the company asks for it: it reads the receivables.
        const std::string atraso =
            atraso_ ? "(SELECT COUNT(*) FROM MOV_CONTAS_RECEBER R WHERE R.CLIENTE = P.CADASTRO "
                      "AND R.VENCIMENTO < CURRENT_DATE AND R.SALDO > 0)"
                    : "CAST(0 AS INTEGER)";
        // ATRASO is selected in both forms, so coresLinha() can read it without asking for the
        // setting. The outer join keeps people whose city is empty or not registered.
        return "SELECT P.CADASTRO, P.NOME, P.FANTASIA, P.FONE_01, CI.NOME AS NOME_CIDADE, P.CNPJ_CPF, P.FONE_02, "
               "P.CELULAR, P.CLI_PESSOA_DEPTO_COMPRAS, P.CLI_INATIVO, P.FOR_INATIVO, P.VEN_INATIVO, P.FUN_INATIVO, "
               "P.TRA_INATIVO, P.CLI_SPC, P.CLI_BLOQUEAR_VENDA_CREDIARIO, P.EMAIL, " +
               atraso + " AS ATRASO FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE";
    }

    // A ticked role yields its own term alone; otherwise the terms of the allowed roles are joined
    // with OR.
    std::string condicao() const override {
        const bool inativos = listaInativos();
        const std::string empresa = std::to_string(empresa_atual);
        // For company 3 and the seller role ticked alone, with inactive rows hidden, the term is
        // "(VEN_EMPRESA = 3 OR VEN_EMPRESA IS NULL) AND TIPO_VENDEDOR = '2' AND VEN_INATIVO =
        // '1'". Among several roles the seller's term drops the IS NULL part.
        const auto termo = [&](int p, bool sem_empresa) {
            std::string t;
            if (p == Vendedor) {
                t = sem_empresa ? "(VEN_EMPRESA = " + empresa + " OR VEN_EMPRESA IS NULL) AND "
                                : "VEN_EMPRESA = " + empresa + " AND ";
            } else if (p == Funcionario) {
                t = "FUN_EMPRESA = " + empresa + " AND ";
            }
            t += std::string(kPapeis[p].tipo) + " = '2'";
            // Each role is tested against its own inactive column, so someone inactive as a
            // customer but active as a supplier still appears among the suppliers. Agreement
            // partners have no such column and skip the test.
            if (!inativos && kPapeis[p].inativo) {
                t += std::string(" AND ") + kPapeis[p].inativo + " = '1'";
            }
            return t;
        };
        const int p = papelMarcado();
        if (p >= 0) {
            return termo(p, true);
        }
        // Every role the caller allows; with no flag set, every role (an empty condition
        // would be no statement at all).
        auto f = flags();
        if (std::none_of(f.begin(), f.end(), [](bool b) { return b; })) {
            f.fill(true);
        }
        std::string ou;
        for (int r = 0; r < Papeis; ++r) {
            if (f[r]) {
                // Customers and suppliers together, inactive rows hidden, give "(TIPO_CLIENTE =
                // '2' AND CLI_INATIVO = '1') OR (TIPO_FORNECEDOR = '2' AND FOR_INATIVO = '1')".
                // The parentheses keep each role's tests together.
                ou += (ou.empty() ? "(" : " OR (") + termo(r, false) + ")";
            }
        }
        return ou;
    }

    void aposConsulta() override {
        // Mode 3 is the CNPJ / CPF search, fourth in the declared modes. Emptiness is tested
        // first, so the field is read only when there is a row.
        if (modoAtual() == 3 && (dataSet().isEmpty() || dataSet().fieldByName("CADASTRO").asInteger() < 1)) {
            mostra_mensagem(QStringLiteral("CNPJ / CPF da Pessoa Inexistente. Verifique..."));
        }
    }

    void coresLinha(const std::function<QString(const char*)>& valor, QColor& texto, QColor& fundo) const override {
        const auto sim = [&](const char* c) { return valor(c) == QLatin1String("2"); };
        const int p = papelMarcado();
        // Agreement partners stay out because their null column name would otherwise reach
        // valor(). With no box ticked at all, the text also keeps the colour it came with.
        if (p != Convenio && (p >= 0 || todos_->isChecked())) {
            bool inativo = false;
            if (p >= 0) {
                inativo = sim(kPapeis[p].inativo);
            } else {
                for (const char* c : {"CLI_INATIVO", "FOR_INATIVO", "VEN_INATIVO", "FUN_INATIVO", "TRA_INATIVO"}) {
                    inativo = inativo || sim(c);
                }
            }
            // The first match wins: an inactive customer who is also in SPC shows blue, not red.
            texto = inativo                                ? QColor(Qt::blue)
                    : sim("CLI_SPC")                       ? QColor(Qt::red)
                    : sim("CLI_BLOQUEAR_VENDA_CREDIARIO") ? QColor(128, 0, 128)
                                                           : QColor(Qt::black);
        }
        // The background is decided apart from the text, so an overdue customer in SPC shows red
        // on yellow.
        if (valor("ATRASO").toInt() > 0) {
            fundo = QColor(Qt::yellow);
        }
    }

private:
    int papelMarcado() const {
        for (int p = 0; p < Papeis; ++p) {
            if (papeis_[p]->isChecked()) {
                return p;
            }
        }
        return -1;
    }

    // Ticking a role unticks the others ("Todos" stands for all of them); unticking does nothing
    // but hide the suppliers' CNPJ column.
    void papelClicado(int p, bool marcado) {
        if (marcado) {
            todos_->setChecked(p < 0);
            for (int r = 0; r < Papeis; ++r) {
                papeis_[r]->setChecked(r == p);
            }
        }
        if (p == Fornecedor) {
            mostraColuna(cCnpj, marcado);
            larguraColuna(cNome, marcado ? 274 : 380);
        }
        // Unticking runs no query and leaves the rows on screen as they are.
        if (!marcado || consulta_em_andamento) {
            return;
        }
        // A new role starts in ascending order with no search text, so what was typed for the
        // previous role does not carry over.
        ordem_consulta = QStringLiteral("Crescente");
        texto_retorno.clear();
        executa_consulta();
        grade()->setFocus();
    }

    bool lista_contato_ = false;
    bool atraso_ = false;
    QString titulo_nome_;
    QGroupBox* grupo_ = nullptr;
    QCheckBox* todos_ = nullptr;
    std::array<QCheckBox*, Papeis> papeis_{};
    QLabel* lblatraso_ = nullptr;
};

}  // namespace

catalogos::Membro membro_consulta_pessoa() {
    catalogos::Membro m;
    auto& c = m.consulta;
    c.tela = QStringLiteral("frmcons_pessoa");
    c.titulo = QStringLiteral("Consulta das Pessoas");
    c.tabela = "CAD_PESSOA";
    c.campo_descricao = "NOME";
    c.tamanho_descricao = 80;
    c.titulo_descricao = QStringLiteral("Razão Social / Nome da Pessoa");
    c.frente_caixa = true;
    c.expressao_codigo = "P.CADASTRO";
    c.expressao_inativo = "";  // each role has its own
    c.minimo_registros = 19;
    c.cor_inativo = QColor(Qt::blue);
    // The order must match Coluna, whose values are the positions given to mostraColuna(),
    // larguraColuna() and tituloColuna(). Some widths are only a start, as antesDaConsulta() sets
    // them again.
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 50},
                 {"NOME", c.titulo_descricao, 270},
                 {"CNPJ_CPF", QStringLiteral("CNPJ/CPF"), 105},
                 {"FANTASIA", QStringLiteral("Nome Fantasia"), 95},
                 {"FONE_01", QStringLiteral("Fone 01"), 75},
                 {"FONE_02", QStringLiteral("Fone 02"), 75},
                 {"CELULAR", QStringLiteral("Celular"), 75},
                 {"EMAIL", QStringLiteral("E-mail"), 120},
                 {"CLI_PESSOA_DEPTO_COMPRAS", QStringLiteral("Contato Depto Compras"), 120},
                 {"NOME_CIDADE", QStringLiteral("Cidade"), 130}};
    // Undisplayed columns that coresLinha() asks for by name. They are appended last so that the
    // positions in Coluna do not shift.
    for (const char* oculta : {"ATRASO", "CLI_INATIVO", "FOR_INATIVO", "VEN_INATIVO", "FUN_INATIVO", "TRA_INATIVO",
                               "CLI_SPC", "CLI_BLOQUEAR_VENDA_CREDIARIO"}) {
        c.colunas.push_back({oculta, QString::fromLatin1(oculta), 0, false});
    }
    using M = forms::ModoPesquisa;
    M nome{"cbnome", QStringLiteral("Pesquisar pelo Nome ( F2 )"), Qt::Key_F2, "P.NOME", "NOME"};
    nome.desempate_campo = "CADASTRO";
    nome.tamanho_prompt = 80;
    nome.contem = true;
    M fantasia{"cbfantasia", QStringLiteral("Pesquisar pela Fantasia ( F3 )"), Qt::Key_F3, "P.FANTASIA", "FANTASIA",
               "P.NOME", "NOME", QStringLiteral("Nome Fantasia")};
    fantasia.tamanho_prompt = 60;
    fantasia.contem = true;
    M cidade{"cbcidade", QStringLiteral("Pesquisar pela Cidade ( F4 )"), Qt::Key_F4, "CI.NOME", "NOME_CIDADE",
             "P.NOME", "NOME", QStringLiteral("Cidade")};
    cidade.tamanho_prompt = 50;
    cidade.contem = true;
    M cnpj{"cbcnpj_cpf", QStringLiteral("Pesquisar pelo CNPJ / CPF ( F5 )"), Qt::Key_F5, "P.CNPJ_CPF", "CNPJ_CPF",
           "", "", QStringLiteral("CPNJ / CPF"), QStringLiteral("cnpj"), 18};
    // This mode compares for equality, unlike the others, which set contem; the message in
    // aposConsulta() is about a number that was not found.
    cnpj.igualdade = true;
    M email{"cbemail", QStringLiteral("Pesquisar pelo E-mail ( F6 )"), Qt::Key_F6, "P.EMAIL", "EMAIL",
            "", "NOME", QStringLiteral("E-mail")};
    email.tamanho_prompt = 300;
    email.contem = true;
    // Positions count here: antesDaConsulta() takes the trade name as 1 and aposConsulta() takes
    // the CNPJ / CPF as 3. A mode inserted before either would redirect that code.
    c.modos = {nome, fantasia, cidade, cnpj, email};
    // c is only a reference into m, so the factory keeps a copy of its own, valid after m is
    // returned. It is taken once everything is filled in, as later changes to m.consulta would not
    // reach it.
    const forms::DeclaracaoConsulta d = c;
    m.fabrica_consulta = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_pessoa>(d, pai);
    };
    return m;
}

}  // namespace zx::consultas
