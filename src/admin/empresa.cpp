// Company registration: identity, address, the person in charge and the accountant of each
// company sharing the database. The identity columns are protected by the row hash: a save
// re-signs a row whose stored hash was valid, a new company is signed with its final code, and
// a row changed outside the system keeps its old hash.

#include "admin/telas_admin.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "forms/cadastro_itens.h"
#include "forms/campo_codigo.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "registrations/lugares/linha_codigo.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace zx::admin {
namespace {

using EstadoLinha = db::ClientDataSet::State;

// The grid's columns, in order.
enum ColunaInscricao { kEstado, kNomeEstado, kInscricao, kLegislacao, kDescricaoLegislacao };

// The company's state registrations as a tax-substitution taxpayer in other states: one row
// per state, keyed by company and state, with the state's and the legislation's names.
forms::DeclaracaoItens inscricoes_estaduais() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_EMPRESA_INSCRICAO";
    i.ligacao = "EMPRESA";
    i.sequencia = "";
    // The outer joins keep a registration in the grid when its state or legislation is not found,
    // with the names empty. Legislation codes are joined by company and code together. The
    // description is cut to 50 characters for the grid, and preencheLegislacao() makes the same
    // cut for a row being typed.
    i.sql =
        "SELECT I.EMPRESA, I.ESTADO, E.NOME_ESTADO, I.INSCRICAO_ESTADUAL, I.LEGISLACAO, "
        "L.DESCRICAO AS DESCRICAO_LEGISLACAO, "
        "CAST(SUBSTRING(L.DESCRICAO FROM 1 FOR 50) AS VARCHAR(50)) AS DESCRICAO_LEGISLACAO_STRING "
        "FROM CAD_IT_EMPRESA_INSCRICAO I "
        "LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO E ON E.ESTADO = I.ESTADO "
        "LEFT OUTER JOIN CAD_LEGISLACAO L ON L.EMPRESA = I.EMPRESA AND L.CADASTRO = I.LEGISLACAO "
        "WHERE I.EMPRESA = :CODIGO ORDER BY I.ESTADO";
    i.nome_grade = QStringLiteral("dbit_empresa_inscricao");
    // The order must match ColunaInscricao, because the key, jump and lookup rules compare column
    // numbers with that enum. A column inserted here without its place in the enum would shift
    // those rules to the wrong cells.
    i.grade = {
        {"ESTADO", QStringLiteral("Estado")},
        {"NOME_ESTADO", QStringLiteral("Nome do Estado"), {}, true},
        {"INSCRICAO_ESTADUAL", QStringLiteral("Inscrição Estadual")},
        {"LEGISLACAO", QStringLiteral("Legislação")},
        {"DESCRICAO_LEGISLACAO_STRING", QStringLiteral("Descrição da Legislaçao"), {}, true}};
    return i;
}

// The company's own fields below its name, in their order.
constexpr const char* kEmpresa[] = {
    "edtfantasia", "edtendereco", "edtnumero",   "edtcomplemento",        "edtbairro",
    "edtcep",      "edtcidade",   "edtcnpj_cpf", "edtinscricao_estadual", "edtinscricao_municipal",
    "edtfone_01",  "edtfone_02",  "edtfax",      "edtnome_responsavel",   "edtcpf_responsavel",
    "edtemail",    "edthome_page"};

// The fields of the accountant's page, in their order on it.
constexpr const char* kContabilidade[] = {"edtnome_contabilista",
                                          "edtcpf_contabilista",
                                          "edtcrc_contabilista",
                                          "edtcnpj_contabilidade",
                                          "edtcep_contabilidade",
                                          "edtendereco_contabilidade",
                                          "edtnumero_endereco_contabilidade",
                                          "edtbairro_contabilidade",
                                          "edtcomplemento_contabilidade",
                                          "edtcidade_contabilidade",
                                          "edtfone_contabilidade",
                                          "edtfax_contabilidade",
                                          "edtemail_contabilidade",
                                          "edtregistro_junta",
                                          "edtdata_registro_junta",
                                          "edtregistro_conselho"};

// Builds on the generic registration window and changes it at three points. The constructor
// replaces the query and moves the controls to pages, ligaCampos() and ligaInscricoes() attach the
// typing rules, and aplicaAlteracoes() works with two provider hooks to sign the row. Field
// handlers live on the dataset's fields, so they are attached again after each opening.
class Tfrmcad_empresa : public forms::JanelaCadastroItens {
public:
    // The order of the steps matters: the query is replaced while the dataset is closed, the
    // dataset is opened before handlers are attached to its fields, and the code lines are made
    // before montaPaginas() moves them to their grids.
    Tfrmcad_empresa(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), inscricoes_estaduais(), pai) {
        // The city names come with the row and are never written; the hash and the company's own
        // SPED switch are read for the save.
        dataSet().close();
        // The column list comes from the declaration, so a field added there reaches the query by
        // itself: FANTASIA becomes ", E.FANTASIA". The prefix is needed because the city table,
        // joined twice, has columns of the same name, such as CADASTRO and NOME.
        std::string colunas;
        for (const auto& c : declaracao().extras) {
            colunas += ", E." + c.campo;
        }
        // ESTADO here is the city's state and not the company's own column, which
        // afterUpdateRecord fills at the save. The city table is joined twice because the company
        // and its accountant may be in different cities.
        provider().setSql(
            "SELECT E.CADASTRO, E.NOME, E.INATIVO" + colunas +
            ", E.HASH_MD5, E.HASH_MD5_QUANTIDADE, E.GERA_SPED_FISCAL, CI.NOME AS NOME_CIDADE, "
            "CI.ESTADO, CCI.NOME AS NOME_CIDADE_CONTABILIDADE "
            "FROM CAD_EMPRESA E "
            "LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = E.CIDADE "
            "LEFT OUTER JOIN CAD_CIDADE CCI ON CCI.CADASTRO = E.CIDADE_CONTABILIDADE "
            "WHERE E.CADASTRO = :CADASTRO");
        dataSet().open();

        forms::Catalogo cidades{QStringLiteral("frmcad_cidade"), QStringLiteral("frmcons_cidade"),
                                "CAD_CIDADE", "NOME"};
        QToolButton* sbcidade = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtcidade"), "sbcidade",
            {ui::edit("edtnome_cidade", QStringLiteral("Nome da Cidade"), "NOME_CIDADE", 250),
             ui::edit("edtestado", QStringLiteral("Estado"), "ESTADO", 40)},
            controle(QStringLiteral("edtcnpj_cpf")));
        auto* edtcidade = static_cast<QLineEdit*>(controle(QStringLiteral("edtcidade")));
        // Whether the window is open for change is passed as a function, so the code field can ask
        // at the moment of use; a plain value would stay as it was during construction.
        new forms::CampoCodigo(this, edtcidade, sbcidade, dataSet(), "CIDADE", "NOME_CIDADE",
                                   cidades, [this] { return emAlteracao(); });
        QToolButton* sbcidade_contabilidade = lugares::linha_codigo_nome(
            this, formulario(), QStringLiteral("edtcidade_contabilidade"), "sbcidade_contabilidade",
            {ui::edit("edtnome_cidade_contabilidade", QStringLiteral("Nome da Cidade"),
                      "NOME_CIDADE_CONTABILIDADE", 250)},
            controle(QStringLiteral("edtfone_contabilidade")));
        auto* edtcidade_contabilidade =
            static_cast<QLineEdit*>(controle(QStringLiteral("edtcidade_contabilidade")));
        new forms::CampoCodigo(this, edtcidade_contabilidade, sbcidade_contabilidade, dataSet(),
                                   "CIDADE_CONTABILIDADE", "NOME_CIDADE_CONTABILIDADE", cidades,
                                   [this] { return emAlteracao(); });

        // montaPaginas() looks for each field inside the form's column, including the code lines
        // made above, so it has to run after them. ligaInscricoes() comes last and sets up the
        // grid that was just moved to its page.
        ligaCampos();
        montaPaginas();
        ligaInscricoes();

        // The hash steps around the apply, in its transaction.
        provider().beforeUpdateRecord = [this, antes = provider().beforeUpdateRecord](
                                            db::Provider& p, db::DeltaRecord& delta,
                                            db::UpdateKind kind, bool& feito) {
            if (antes) {
                antes(p, delta, kind, feito);
            }
            if (kind == db::UpdateKind::Insert) {
                // A new company is signed with its final code (taken just above).
                QStringList valores;
                // The values are hashed in the order of kColunasIdentidadeEmpresa, with null as an
                // empty text. The result must equal what hash_empresa() computes for the stored
                // row: aplicaAlteracoes() compares the two at the next change, and a difference
                // would leave the company unsigned from then on.
                for (const char* c : instalacao::kColunasIdentidadeEmpresa) {
                    const db::Value& v = delta.newValue(c);
                    valores << (v.isNull() ? QString() : v.asString());
                }
                delta.setNewValue("HASH_MD5",
                                  QString::fromLatin1(instalacao::hash_valores_empresa(valores)));
                delta.setNewValue("HASH_MD5_QUANTIDADE", instalacao::kColunasHashEmpresa);
            }
        };
        // Runs after the row is written, still in the open transaction, so a rollback undoes these
        // updates together with the row. The state is set first and the hash computed second,
        // which makes the signature cover the row as it finally stands.
        provider().afterUpdateRecord = [this, antes = provider().afterUpdateRecord](
                                           db::Provider& p, db::DeltaRecord& delta,
                                           db::UpdateKind kind) {
            if (antes) {
                antes(p, delta, kind);
            }
            // The company's state is its city's: the documents and the natures read it.
            if (kind != db::UpdateKind::Delete) {
                // The subquery takes the state from the city just saved. A company without a city
                // gets a null state, because the subquery then finds no row.
                db::Statement st(dm->Firebird, R"sql(UPDATE CAD_EMPRESA E SET E.ESTADO = (SELECT C.ESTADO FROM CAD_CIDADE C WHERE C.CADASTRO = E.CIDADE) WHERE E.CADASTRO = :CADASTRO)sql",
                                 dm->Firebird.openTransaction());
                st.param("CADASTRO") = delta.newValue("CADASTRO").isNull() ? delta.oldValue("CADASTRO")
                                                                           : delta.newValue("CADASTRO");
                st.execute();
            }
            // reassina_ was decided by aplicaAlteracoes() before anything was written. When it is
            // false the stored hash is left alone, so an ordinary save can't make a row altered
            // elsewhere look valid.
            if (kind == db::UpdateKind::Modify && reassina_) {
                const int codigo = delta.newValue("CADASTRO").asInteger();
                db::Transaction* t = dm->Firebird.openTransaction();
                // The transaction is handed over because the new values are not committed yet; a
                // reading outside it would hash the old row.
                const QByteArray hash = instalacao::hash_empresa(dm->Firebird, codigo, t);
                db::Statement st(dm->Firebird,
                                 " UPDATE CAD_EMPRESA SET             HASH_MD5 = :HASH_MD5,"
                                 " HASH_MD5_QUANTIDADE = :QUANTIDADE WHERE CADASTRO = :CADASTRO",
                                 t);
                st.param("HASH_MD5") = QString::fromLatin1(hash);
                st.param("QUANTIDADE") = instalacao::kColunasHashEmpresa;
                st.param("CADASTRO") = codigo;
                st.execute();
            }
        };
    }

protected:
    // The base class finishes first, then the handlers are attached to the fields of the row now
    // open. Without this the CPF, CNPJ, city and state registration rules would be missing for
    // that row.
    void aposAbrir() override {
        forms::JanelaCadastroItens::aposAbrir();
        ligaCampos();
    }
    void novoRegistro() override { ligaCampos(); }
    void aoLimpar() override {
        forms::JanelaCadastroItens::aoLimpar();
        abas_->setCurrentIndex(0);
    }
    // The registrations are typed without the company's checks: those belong to "Gravar".
    void entraItens() override {}

    // Enter in the home page field goes to the accountant's page, and Enter in its last field goes
    // to the registrations grid. Returning true consumes the key, so the base window doesn't move
    // the focus a second time. With Shift, Ctrl or Alt held, the key goes to the base class as
    // usual.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // Enter leaves the last field of a part of the window for the page that follows it.
        if (evento->type() == QEvent::KeyPress &&
            (alvo == edthome_page_ || alvo == edtregistro_conselho_)) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            const int k = tecla->key();
            // The Enter of the numeric keypad arrives with KeypadModifier set, so that bit is
            // masked out before testing for modifiers.
            if ((k == Qt::Key_Return || k == Qt::Key_Enter) &&
                (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (alvo == edthome_page_) {
                    // The page is brought to the front before its field gets the focus, since a
                    // field on a hidden page can't take the keyboard.
                    abas_->setCurrentIndex(0);
                    controle(QStringLiteral("edtnome_contabilista"))->setFocus();
                } else {
                    abas_->setCurrentIndex(1);
                    tabela()->setFocus();
                }
                return true;
            }
        }
        return forms::JanelaCadastroItens::eventFilter(alvo, evento);
    }

public:
    // Shows the stored row of the company, ready to be changed, with the focus on its city.
    void mostraEmpresa(int codigo) {
        // Follows the path of a user: the code is written in the key field and the field's exit
        // handler loads the row. Without the right to save, the company is shown but not opened
        // for change. The window must have finished its own opening first, as its new row would
        // otherwise replace this one.
        edtcadastro()->setText(QString::number(codigo));
        edtcadastroExit();
        if (permite_gravar_tela) {
            btnalterarClick();
        }
        abas_->setCurrentIndex(0);
        controle(QStringLiteral("edtcidade"))->setFocus();
    }

protected:
    // Stops at the first problem: the message is shown, the control gets the focus and Abort ends
    // the save. The checks run in a fixed order, so a user with several gaps is led through them
    // one save at a time.
    void valida() override {
        auto& ds = dataSet();
        const auto exige = [&](const QString& valor, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(valor, rotulo)) {
                controle(QString::fromLatin1(nome))->setFocus();
                throw Abort();
            }
        };
        const auto campo = [&](const char* c) { return ds.fieldByName(c).asString(); };
        exige(campo("NOME"), "edtnome", QStringLiteral("Nome da Empresa"));
        exige(campo("FANTASIA"), "edtfantasia", QStringLiteral("Nome Fantasia da Empresa"));
        exige(campo("CIDADE"), "edtcidade", QStringLiteral("Cidade da Empresa"));
        // Comes after the city check because the registration is judged by the city's state. A
        // city whose state is not known lets any registration pass.
        if (const QString erro = erro_inscricao(); !erro.isEmpty()) {
            mostra_mensagem(erro);
            controle(QStringLiteral("edtinscricao_estadual"))->setFocus();
            throw Abort();
        }
        exige(campo("NOME_RESPONSAVEL"), "edtnome_responsavel",
              QStringLiteral("Nome do Responsável da Empresa"));
        // The accountant is required by the SPED switch of the company edited here.
        if (campo("GERA_SPED_FISCAL") != QLatin1String("2")) {
            return;
        }
        exige(campo("NOME_CONTABILISTA"), "edtnome_contabilista",
              QStringLiteral("Nome do Contabilista"));
        exige(campo("CPF_CONTABILISTA"), "edtcpf_contabilista",
              QStringLiteral("CPF do Contabilista"));
        exige(campo("CRC_CONTABILISTA"), "edtcrc_contabilista",
              QStringLiteral("CRC do Contabilista"));
        exige(campo("CNPJ_CONTABILIDADE"), "edtcnpj_contabilidade",
              QStringLiteral("CNPJ da Contabilidade"));
        exige(campo("ENDERECO_CONTABILIDADE"), "edtendereco_contabilidade",
              QStringLiteral("Endereço da Contabilidade"));
        exige(campo("NUMERO_ENDERECO_CONTABILIDADE"), "edtnumero_endereco_contabilidade",
              QStringLiteral("Nº do Endereço da Contabilidade"));
        exige(campo("BAIRRO_CONTABILIDADE"), "edtbairro_contabilidade",
              QStringLiteral("Bairro da Contabilidade"));
        // Counting digits alone makes a field that holds nothing but punctuation, such as "-",
        // count as not informed. The phone and fax below are tested in the same way.
        exige(somente_numeros(campo("CEP_CONTABILIDADE")), "edtcep_contabilidade",
              QStringLiteral("Cep da Contabilidade"));
        exige(campo("CIDADE_CONTABILIDADE"), "edtcidade_contabilidade",
              QStringLiteral("Cidade da Contabilidade"));
        exige(somente_numeros(campo("FONE_CONTABILIDADE")), "edtfone_contabilidade",
              QStringLiteral("Fone da Contabilidade"));
        exige(somente_numeros(campo("FAX_CONTABILIDADE")), "edtfax_contabilidade",
              QStringLiteral("Fax da Contabilidade"));
        exige(campo("EMAIL_CONTABILIDADE"), "edtemail_contabilidade",
              QStringLiteral("E-mail da Contabilidade"));
    }

    // Decides about the signature, saves, and refreshes the session. The comparison has to happen
    // before the base class applies the changes: afterwards the table holds the new values, and
    // the old hash would no longer match even for an untouched row.
    bool aplicaAlteracoes() override {
        // A stored row is signed again only when its stored values still match its hash.
        reassina_ = false;
        if (situacao_registro() == 0 && dataSet().updateStatus() == db::UpdateStatus::Modified) {
            const int codigo = dataSet().fieldByName("CADASTRO").asInteger();
            // oldValue() gives the hash as it was loaded, and hash_empresa() computes one from the
            // stored row. A company without a stored hash is not signed by a change, because the
            // empty text is ruled out first.
            const QString gravado = dataSet().fieldByName("HASH_MD5").oldValue().asString();
            reassina_ = !gravado.isEmpty() && QString::fromLatin1(instalacao::hash_empresa(
                                                  dm->Firebird, codigo)) == gravado;
        }
        const bool gravou = forms::JanelaCadastroItens::aplicaAlteracoes();
        // The company in use is read again: its state and city count from the next document on.
        if (gravou && dataSet().fieldByName("CADASTRO").asInteger() == empresa_atual) {
            carrega_dados_sessao();
        }
        return gravou;
    }

private:
    // The company's own state registration against its city's state, with the check digits;
    // empty when it is right, blank or the state is not known yet.
    QString erro_inscricao() {
        // Shared by the two places that check the registration: the change handler just shows the
        // text, while valida() also refuses the save. The state is the window's ESTADO field,
        // which the city's handler keeps in step before anything is stored.
        const QString ie = dataSet().fieldByName("INSCRICAO_ESTADUAL").asString().trimmed();
        const QString uf = dataSet().fieldByName("ESTADO").asString().trimmed();
        if (ie.isEmpty() || uf.isEmpty() || valida_inscricao_estadual(uf, ie)) {
            return {};
        }
        return QStringLiteral("Inscrição Estadual da Empresa ") + ie + QStringLiteral(" Inválida para o Estado ") + uf +
               QStringLiteral(". Verifique...");
    }

    // The item of the form's column that holds a control: its block (label above it) or the
    // code line it was moved into; -1 when none.
    int itemDaColuna(QWidget* campo) const {
        // A generic lambda can't call itself by name, so it receives itself as the first argument.
        // It goes down through nested layouts; an item that holds a widget or a spacer has no
        // layout, and the null test ends the search on that branch.
        const auto contem = [](const auto& self, QLayout* l, QWidget* w) -> bool {
            for (int i = 0; l && i < l->count(); ++i) {
                if (l->itemAt(i)->widget() == w || self(self, l->itemAt(i)->layout(), w)) {
                    return true;
                }
            }
            return false;
        };
        // The cast is needed because formulario() is not const; the layout is read here and not
        // changed.
        QVBoxLayout* coluna = const_cast<Tfrmcad_empresa*>(this)->formulario().layout();
        for (int i = 0; i < coluna->count(); ++i) {
            if (contem(contem, coluna->itemAt(i)->layout(), campo)) {
                return i;
            }
        }
        return -1;
    }

    // Moves a field's block, or the code line holding it, out of the form's column into the
    // next cells of a three-column grid (a code line takes two); returns the cell after it.
    int poe(QGridLayout* g, const char* nome, int n) {
        // Positions count from 0, three to a row: n = 4 is row 1, column 1, and the result is 5. A
        // control that is not found in the column returns `n` unchanged, so the next field takes
        // the cell and no gap appears.
        QVBoxLayout* coluna = formulario().layout();
        const int i = itemDaColuna(controle(QString::fromLatin1(nome)));
        if (i < 0) {
            return n;
        }
        // The taken item is the block's own layout: the grid owns it now.
        QLayout* bloco = coluna->takeAt(i)->layout();
        // The layout's type tells the two kinds apart: a code line with its button and name is a
        // horizontal box, a simple block with its label above is not.
        if (!qobject_cast<QHBoxLayout*>(bloco)) {
            g->addLayout(bloco, n / 3, n % 3);
            return n + 1;
        }
        // A code line needs two cells side by side, so it can't begin in the last column. The city
        // arrives with n = 5, moves on to 6, fills row 2, columns 0 and 1, and returns 8; the CNPJ
        // field then takes the remaining cell of that row.
        n += n % 3 == 2 ? 1 : 0;
        g->addLayout(bloco, n / 3, n % 3, 1, 2);
        return n + 2;
    }

    // The company's own fields in a grid below its name; the accountant, the state
    // registrations and the Simples Nacional rate on their pages, above "Inativo".
    void montaPaginas() {
        // Empties most of the form's single column into grids and puts the tab widget in it.
        // Positions in the column are looked up right when they are used, since each block taken
        // out shifts those after it.
        QVBoxLayout* coluna = formulario().layout();
        auto* empresa = new QGridLayout;
        int n = 0;
        for (const char* nome : kEmpresa) {
            n = poe(empresa, nome, n);
        }
        // Position plus one places the grid directly below the company's name. The lookup runs
        // after the loop, when the moved blocks have already left the column.
        coluna->insertLayout(itemDaColuna(controle(QStringLiteral("edtnome"))) + 1, empresa);
        abas_ = new QTabWidget(this);
        abas_->setObjectName(QStringLiteral("pgempresa"));
        // Pages are numbered in the order of these calls: 0 for the accountant, 1 for the state
        // registrations. eventFilter(), aoLimpar() and mostraEmpresa() use those numbers, so a
        // page added in front would send the focus to the wrong one.
        const auto pagina = [this](const char* nome, const QString& titulo) {
            auto* w = new QWidget;
            w->setObjectName(QString::fromLatin1(nome));
            abas_->addTab(w, titulo);
            return w;
        };
        auto* contabilidade = new QGridLayout(
            pagina("tscontabilidade", QStringLiteral(" Informações da Contabilidade ")));
        n = 0;
        for (const char* nome : kContabilidade) {
            n = poe(contabilidade, nome, n);
        }
        auto* inscricao = new QVBoxLayout(
            pagina("tsinscricao_estadual",
                   QStringLiteral(" Inscrição Estadual de Substituição Tributária ")));
        inscricao->addWidget(tabela());
        auto* tributaria = new QGridLayout(
            pagina("tsinformacoes_tributarias", QStringLiteral("Informações Tributárias")));
        poe(tributaria, "edtaliquota_icms_simples_nacional", 0);
        // The stretch gives the spare height to the empty row below, which keeps the single field
        // at the top of its page.
        tributaria->setRowStretch(1, 1);
        coluna->insertWidget(itemDaColuna(controle(QStringLiteral("cbinativo"))), abas_);
        // Kept as pointers because eventFilter() compares them with the target of each key press;
        // a search by name there would be repeated for every key.
        edthome_page_ = controle(QStringLiteral("edthome_page"));
        edtregistro_conselho_ = controle(QStringLiteral("edtregistro_conselho"));
    }

    // The state-registration grid's rules.
    void ligaInscricoes() {
        tabela()->setColumnWidth(kNomeEstado, 200);
        tabela()->setColumnWidth(kDescricaoLegislacao, 300);
        // The handlers are attached on each later opening of the rows, and once directly below for
        // the rows that are already open at this point.
        itens().afterOpen = [this](db::ClientDataSet&) { ligaCamposInscricao(); };
        ligaCamposInscricao();
        // A row left without a state is no registration: a new one goes, a stored one keeps
        // what it had.
        itens().beforePost = [this](db::ClientDataSet& ds) {
            if (semEstado()) {
                // cancel() drops the pending change and Abort then stops the post that was under
                // way; without the throw it would go on with a row that was just cancelled.
                ds.cancel();
                throw Abort();
            }
        };
        auto& g = grade();
        // A row counts as untouched while its state is blank, even if a registration number was
        // already typed in it.
        g.linhaIntocada = [this] { return semEstado(); };
        g.confirmaExclusao = [this] {
            return mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir ") +
                                      itens().fieldByName("ESTADO").asString() +
                                      QStringLiteral(" das Inscrições Estaduais da Empresa ?"));
        };
        // The names are never typed: the state's goes on to the registration, the
        // legislation's to the next row.
        g.saltoColuna = [this](int c) {
            if (c == kNomeEstado) {
                return static_cast<int>(kInscricao);
            }
            if (c == kDescricaoLegislacao) {
                grade().proximaCelula();
            }
            return c;
        };
        g.tecla = [this](int k, Qt::KeyboardModifiers mods) { return teclaInscricao(k, mods); };
    }

    bool semEstado() { return itens().fieldByName("ESTADO").asString().trimmed().isEmpty(); }

    // An invalid index has column -1, which equals none of the enum's values, so the key rules for
    // particular columns don't apply without a current cell.
    int colunaAtual() const { return tabela()->currentIndex().column(); }

    // True means the key was dealt with here, false leaves it to the grid. F3 and F4 are taken on
    // every column, also where there is nothing to open, so they don't reach the grid's own
    // handling.
    bool teclaInscricao(int k, Qt::KeyboardModifiers mods) {
        if (mods != Qt::NoModifier) {
            return false;
        }
        const int c = colunaAtual();
        if (k == Qt::Key_F3) {
            // The registration of the column's table; the rights are read again after it.
            if (c == kEstado) {
                abreTela(QStringLiteral("frmcad_aliquota_icms_estado"), this);
            } else if (c == kLegislacao) {
                abreTela(QStringLiteral("frmcad_legislacao"), this);
            }
            return true;
        }
        if (k == Qt::Key_F4) {
            consultaInscricao(c);
            return true;
        }
        if (k == Qt::Key_Left && c == kLegislacao) {
            grade().vaiParaColuna(kEstado);
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // On a row without a state at the end of the grid Enter leaves it for "Inativo".
            const QModelIndex atual = tabela()->currentIndex();
            // No current cell counts as the end of the grid, so Enter can also leave an empty one.
            // With three rows, row index 2 is the last, because 2 + 1 reaches the count.
            const bool ultima =
                !atual.isValid() || atual.row() + 1 >= tabela()->model()->rowCount();
            if (!ultima || !semEstado()) {
                return false;
            }
            // A row that was just being inserted is discarded before the focus leaves, so no blank
            // registration stays pending. A stored row in view is not touched.
            if (itens().state() == EstadoLinha::Insert) {
                itens().cancel();
            }
            controle(QStringLiteral("cbinativo"))->setFocus();
            return true;
        }
        return false;
    }

    // The lookup of the column's table, only while the company is open for change.
    void consultaInscricao(int coluna) {
        // The lookup windows talk through shared globals: texto_retorno carries the search text in
        // and the chosen text out, codigo_retorno the chosen code. They are set just before each
        // opening so that an earlier lookup's result is not taken for this one's.
        if (!emAlteracao() || (coluna != kEstado && coluna != kLegislacao)) {
            return;
        }
        auto& ds = itens();
        if (coluna == kEstado) {
            texto_retorno = ds.isEmpty() ? QString() : ds.fieldByName("NOME_ESTADO").asString();
            codigo_retorno = 0;
            filtro_relatorio.clear();
            origem_dados = QStringLiteral("Servidor");
            if (!abreTela(QStringLiteral("frmcons_aliquota_icms_estado"), this)) {
                return;
            }
            // A longer text is the search text a cancelled lookup left behind.
            const QString estado = texto_retorno.trimmed();
            // State codes have two letters. "SP" is accepted, while a state's full name, used as
            // the search text and still there after a cancel, is too long and changes nothing.
            if (estado.isEmpty() || estado.size() > 2) {
                return;
            }
            // The row is put in edit after a state was really chosen. Doing it earlier would leave
            // an unwanted new or changed row behind a cancelled lookup.
            linhaEmEdicao();
            preencheEstado(estado);
        } else {
            texto_retorno =
                ds.isEmpty() ? QString() : ds.fieldByName("DESCRICAO_LEGISLACAO").asString();
            codigo_retorno = 0;
            // The code was set to 0 before opening, so a 0 afterwards means that no legislation
            // was picked, even if the window reports success.
            if (!abreTela(QStringLiteral("frmcons_legislacao"), this) || codigo_retorno == 0) {
                return;
            }
            linhaEmEdicao();
            preencheLegislacao(codigo_retorno);
        }
        ui::FonteDados::avisaMudanca(ds);
    }

    void linhaEmEdicao() {
        auto& ds = itens();
        // A row already being inserted or edited is kept as it is, with what was typed in it. From
        // browsing, an empty grid gets a new row and a filled one has its current row opened.
        if (ds.state() != EstadoLinha::Browse) {
            return;
        }
        if (ds.isEmpty()) {
            ds.append();
        } else {
            ds.edit();
        }
    }

    // Typed codes are read from their tables (bound again whenever the rows are read anew).
    void ligaCamposInscricao() {
        itens().fieldByName("ESTADO").onSetText = [this](db::Field&, const QString& t) {
            preencheEstado(t);
        };
        itens().fieldByName("LEGISLACAO").onSetText = [this](db::Field&, const QString& t) {
            // The leading zero makes blank text a valid number: "" is read as "0", and "12" as
            // "012", which is 12. Letters fail to convert and also give 0, which is then looked up
            // like any other code.
            preencheLegislacao((QStringLiteral("0") + t.trimmed()).toInt());
        };
    }

    // Typed text and a lookup's result both end here, so they are checked alike: " sp " becomes
    // "SP" and is searched in the table. An unknown or blank state clears the code and the name
    // together, and beforePost then treats the row as no registration.
    void preencheEstado(const QString& texto) {
        const QString estado = texto.trimmed().toUpper();
        db::Statement st(dm->Firebird,
                         "SELECT ESTADO, NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO "
                         "WHERE ESTADO = :ESTADO");
        st.param("ESTADO") = estado;
        st.execute();
        const bool achou = !estado.isEmpty() && st.next();
        auto& ds = itens();
        ds.fieldByName("ESTADO").setValue(achou ? db::Value(estado) : db::Value());
        ds.fieldByName("NOME_ESTADO").setValue(achou ? st.field(1) : db::Value());
    }

    // Sets the code, the full description and the grid's 50-character description together, so the
    // row never shows the name of another legislation. A code that is not found clears the three
    // of them.
    void preencheLegislacao(int codigo) {
        db::Statement st(dm->Firebird,
                         "SELECT CADASTRO, DESCRICAO FROM CAD_LEGISLACAO "
                         "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        const bool achou = st.next();
        const QString descricao = achou ? st.field(1).asString() : QString();
        auto& ds = itens();
        ds.fieldByName("LEGISLACAO").setValue(achou ? db::Value(codigo) : db::Value());
        ds.fieldByName("DESCRICAO_LEGISLACAO").setValue(achou ? db::Value(descricao) : db::Value());
        ds.fieldByName("DESCRICAO_LEGISLACAO_STRING")
            .setValue(achou ? db::Value(descricao.left(50)) : db::Value());
    }

    // The fields' rules (bound again whenever the row is read anew).
    void ligaCampos() {
        // Identity numbers: a valid CPF or CNPJ is stored formatted; the two CPF columns are only
        // wide enough for a CPF, so a CNPJ is refused there.
        const auto identidade = [this](const char* campo, const char* nome, bool somente_cpf) {
            // Takes the place of the plain storing of typed text. valida_formata_cpf_cnpj() leaves
            // the formatted number in the shared texto_retorno, which is stored at the end, so
            // nothing in between may use that variable for something else.
            dataSet().fieldByName(campo).onSetText = [this, nome, somente_cpf](db::Field& f,
                                                                               const QString& t) {
                // Clearing the field stores null and skips the validation, so an identity number
                // can be removed again.
                if (t.trimmed().isEmpty()) {
                    f.clear();
                    return;
                }
                // A CPF has 11 digits and a CNPJ 14, so counting the digits is enough to refuse a
                // valid CNPJ where just a CPF fits.
                const bool valido =
                    valida_formata_cpf_cnpj(t) && (!somente_cpf || somente_numeros(t).size() == 11);
                if (!valido) {
                    if (auto* e = qobject_cast<QLineEdit*>(controle(QString::fromLatin1(nome)))) {
                        // The focus may be moving to another control at this moment. The zero
                        // timer brings it back once the current event is done, and with the field
                        // as its context it is dropped if the field is destroyed first.
                        QTimer::singleShot(0, e, [e] {
                            e->setFocus();
                            e->selectAll();
                        });
                    }
                    mostra_mensagem(QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."),
                                    true);
                }
                f.setAsString(texto_retorno);
            };
        };
        // The flag agrees with the field lengths in declaracao_empresa(): a formatted CNPJ needs
        // 18 characters, a formatted CPF 14, and the two CPF fields are declared with 14.
        identidade("CNPJ_CPF", "edtcnpj_cpf", false);
        identidade("CPF_RESPONSAVEL", "edtcpf_responsavel", true);
        identidade("CPF_CONTABILISTA", "edtcpf_contabilista", true);
        identidade("CNPJ_CONTABILIDADE", "edtcnpj_contabilidade", false);
        // Told as the registration is typed; the save refuses it.
        dataSet().fieldByName("INSCRICAO_ESTADUAL").onChange = [this](db::Field&) {
            if (const QString erro = erro_inscricao(); !erro.isEmpty()) {
                mostra_mensagem(erro);
            }
        };
        // The company's city brings its state along (written by the save from the city).
        dataSet().fieldByName("CIDADE").onChange = [this](db::Field& f) {
            // Begins as null and stays so for a cleared city or one that is not in the table. The
            // old state is then removed from the window, and the registration check waits until a
            // state is known.
            db::Value estado;
            if (!f.isNull()) {
                db::Statement st(dm->Firebird,
                                 "SELECT ESTADO FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO");
                st.param("CADASTRO") = f.value();
                st.execute();
                if (st.next()) {
                    estado = st.field(0);
                }
            }
            dataSet().fieldByName("ESTADO").setValue(estado);
        };
    }

    // Holds the decision of the save in progress: aplicaAlteracoes() resets and sets it,
    // afterUpdateRecord reads it. It has no meaning between saves.
    bool reassina_ = false;
    QTabWidget* abas_ = nullptr;
    QWidget* edthome_page_ = nullptr;
    QWidget* edtregistro_conselho_ = nullptr;
};

}  // namespace

// Describes the window for the generic registration code. The control names are used again as
// plain text in kEmpresa, kContabilidade and the handlers above, and the compiler can't notice a
// name changed in just one place.
forms::DeclaracaoCadastro declaracao_empresa() {
    forms::DeclaracaoCadastro d;
    d.tela = QStringLiteral("frmcad_empresa");
    d.titulo = QStringLiteral("Cadastro das Empresas");
    d.tela_consulta = QStringLiteral("frmcons_empresa");
    d.tabela = "CAD_EMPRESA";
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtnome", QStringLiteral("Razão Social da Empresa"), "NOME", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(80);
    // Labels are read as UTF-8 because several contain accented letters. The last number limits
    // how many characters the field takes.
    const auto texto = [](const char* nome, const char* rotulo, const char* campo, int largura,
                          int maximo) {
        return ui::edit(nome, QString::fromUtf8(rotulo), campo, largura).maximo(maximo);
    };
    // Each entry also becomes a column of the window's query. A new field needs its name in
    // kEmpresa or kContabilidade as well; otherwise montaPaginas() leaves it in the form's column,
    // outside the grids.
    d.extras = {
        texto("edtfantasia", "Nome Fantasia da Empresa", "FANTASIA", 407, 80)
            .maiusculas()
            .obrigatorio(),
        texto("edtendereco", "Endereço", "ENDERECO", 300, 50).maiusculas(),
        ui::edit("edtnumero", QStringLiteral("Número"), "NUMERO", 80),
        texto("edtcomplemento", "Complemento", "COMPLEMENTO", 300, 50).maiusculas(),
        texto("edtbairro", "Bairro", "BAIRRO", 300, 50).maiusculas(),
        texto("edtcep", "Cep", "CEP", 100, 10),
        ui::edit("edtcidade", QStringLiteral("Cidade"), "CIDADE", 80).obrigatorio(),
        texto("edtcnpj_cpf", "Cnpj / Cpf", "CNPJ_CPF", 150, 18),
        texto("edtinscricao_estadual", "Insc. Estadual", "INSCRICAO_ESTADUAL", 150, 18),
        texto("edtinscricao_municipal", "Insc. Municipal", "INSCRICAO_MUNICIPAL", 150, 14),
        texto("edtfone_01", "Fone 01", "FONE_01", 120, 15),
        texto("edtfone_02", "Fone 02", "FONE_02", 120, 15),
        texto("edtfax", "Fax", "FAX", 120, 15),
        texto("edtnome_responsavel", "Nome do Responsável da Empresa", "NOME_RESPONSAVEL", 300, 50)
            .maiusculas()
            .obrigatorio(),
        texto("edtcpf_responsavel", "Cpf Responsável", "CPF_RESPONSAVEL", 120, 14),
        texto("edtemail", "E-mail", "EMAIL", 300, 60),
        texto("edthome_page", "Home Page", "HOME_PAGE", 300, 60),
        texto("edtnome_contabilista", "Nome do Contabilista", "NOME_CONTABILISTA", 300, 60)
            .maiusculas(),
        texto("edtcpf_contabilista", "CPF do Contabilista", "CPF_CONTABILISTA", 120, 14),
        texto("edtcrc_contabilista", "CRC do Contabilista", "CRC_CONTABILISTA", 120, 15),
        texto("edtcnpj_contabilidade", "CNPJ do Contabilista", "CNPJ_CONTABILIDADE", 150, 18),
        texto("edtcep_contabilidade", "CEP", "CEP_CONTABILIDADE", 100, 10),
        texto("edtendereco_contabilidade", "Endereço", "ENDERECO_CONTABILIDADE", 300, 60)
            .maiusculas(),
        texto("edtnumero_endereco_contabilidade", "Número", "NUMERO_ENDERECO_CONTABILIDADE", 80,
              10),
        texto("edtbairro_contabilidade", "Bairro", "BAIRRO_CONTABILIDADE", 300, 60).maiusculas(),
        texto("edtcomplemento_contabilidade", "Complemento", "COMPLEMENTO_CONTABILIDADE", 300, 60)
            .maiusculas(),
        ui::edit("edtcidade_contabilidade", QStringLiteral("Cidade"), "CIDADE_CONTABILIDADE", 80),
        texto("edtfone_contabilidade", "Fone", "FONE_CONTABILIDADE", 120, 15),
        texto("edtfax_contabilidade", "Fax", "FAX_CONTABILIDADE", 120, 15),
        texto("edtemail_contabilidade", "E-mail", "EMAIL_CONTABILIDADE", 300, 120),
        texto("edtregistro_junta", "Registro Junta", "REGISTRO_JUNTA", 150, 20),
        ui::edit("edtdata_registro_junta", QStringLiteral("Data Registro Junta"),
                 "DATA_REGISTRO_JUNTA", 100),
        texto("edtregistro_conselho", "Registro Conselho", "REGISTRO_CONSELHO", 150, 20),
        ui::edit("edtaliquota_icms_simples_nacional",
                 QStringLiteral("Alíquota ICMS Simples Nacional"), "ALIQUOTA_ICMS_SIMPLES_NACIONAL",
                 80),
    };
    d.rotulo_vazio = QStringLiteral("Nome da Empresa");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Empresa");
    d.item_exclusao = QStringLiteral("Empresa");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro da Empresa não Informado ou Inexistente. Verifique...");
    return d;
}

void registra_tela_empresa() {
    const forms::DeclaracaoCadastro d = declaracao_empresa();
    // The declaration is copied into the function because `d` is local here, while windows are
    // created long after this registration has returned.
    registerScreen(d.tela, d.titulo, [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_empresa>(d, pai);
    });
    // Installs the function that asks for a missing city. It acts when the company row is loaded
    // and its city is null; with no row or no such field it returns silently, since nothing is
    // known to be missing.
    pede_cidade_empresa = [d](QWidget* pai) {
        const db::Field* cidade = dm->qryempresa.active() && !dm->qryempresa.isEmpty()
                                      ? dm->qryempresa.findField("CIDADE")
                                      : nullptr;
        if (!cidade || !cidade->isNull()) {
            return;
        }
        mostra_mensagem(QStringLiteral(
            "A Cidade e o Estado da Empresa não foram Informados.\r"
            "Sem eles não é possível Gerar a Nota Fiscal Eletrônica. Informe-os no Cadastro da Empresa."));
        // The window lives on the stack, and exec() holds this function until it is closed, so the
        // references in the timer's function stay valid. With the window as the timer's context,
        // the call is dropped if the window is already gone.
        Tfrmcad_empresa janela(d, pai);
        // After the window's own opening (its rights check and new row) has run.
        QTimer::singleShot(0, &janela, [&janela] {
            // The window may have been closed during its own opening, for example by the rights
            // check; the company is then not loaded into it.
            if (janela.isVisible()) {
                janela.mostraEmpresa(empresa_atual);
            }
        });
        janela.exec();
        // Runs however the window was closed, so the session holds the stored company data before
        // the caller goes on.
        carrega_dados_sessao();
    };
}

}  // namespace zx::admin
