/*
 * Builds the registration and lookup windows for fiscal printer brands, printer models and ECF
 * identification codes, plus a registration window for the single software house row. Functions at
 * the end declare each screen as data, and the window classes add what data cannot say: joined
 * queries, code fields tied to another catalogue, checks on leaving a field and before saving. A
 * brand is chosen inside a model, and a model inside an identification. The windows also talk
 * through shared values such as texto_retorno, tela_sistema_atual and registros_hash, so the
 * moment these are set or cleared matters. registra_telas() puts it all in the screen registry.
 */
#include "registrations/ecf/cadastros_ecf.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/estado_consulta.h"
#include "platform/ui/abort.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace zx::cadastros_ecf {
namespace {

// The three catalogues load no rights of their own: every user changes and deletes here. The
// screen must still be in the system's catalogue.
class JanelaCatalogoEcf : public forms::JanelaCadastro {
public:
    using forms::JanelaCadastro::JanelaCadastro;

protected:
    bool verificaAcesso(bool& fecha) override {
        fecha = true;
        // A code of 0 means the screen name was not found: the user is told with the window's
        // title and access is refused. A code that was found is passed on, which saves
        // direitosProprios a second query.
        const int codigo = busca_codigo_tela(dm->Firebird, declaracao().tela);
        if (codigo == 0) {
            mostra_mensagem(QStringLiteral("A Tela ") + windowTitle() +
                            QStringLiteral(" não se Encontra Cadastrada no Sistema. Verifique..."));
            return false;
        }
        direitosProprios(codigo);
        return true;
    }
    // After a window it opened: its own screen code again, and every right.
    void direitosProprios(int codigo = 0) {
        // With the default 0 the code is looked up again, as happens in the callbacks that run
        // after another catalogue's window; verificaAcesso passes the code it already has.
        tela_sistema_atual =
            codigo > 0 ? codigo : busca_codigo_tela(dm->Firebird, declaracao().tela);
        permite_gravar_tela = true;
        permite_excluir_tela = true;
    }
    // The code field of another catalogue, with its read-only description beside it.
    void campoCatalogo(const char* edit, const char* botao_nome, const char* nome,
                       const QString& rotulo_nome, int largura_nome, forms::Catalogo cat,
                       const char* campo, const char* campo_nome) {
        // Only the button and the description box are made here. The code edit named by edit must
        // already exist, created from the extras of the declaration, because it is found by name
        // further down.
        auto* botao = new QToolButton(this);
        botao->setObjectName(QString::fromLatin1(botao_nome));
        botao->setToolTip(QStringLiteral("Consulta"));
        botao->setText(QStringLiteral("..."));
        formulario().layout()->addWidget(botao);
        auto* caixa = static_cast<QLineEdit*>(
            formulario().adiciona(ui::edit(nome, rotulo_nome, campo_nome, largura_nome)));
        caixa->setReadOnly(true);
        // Keeps the description out of the tab order and away from clicks; its text comes from the
        // data set column campo_nome.
        caixa->setFocusPolicy(Qt::NoFocus);
        // Both callbacks have to be set before cat is moved into the CampoCodigo below. Without
        // them the rights and screen code left by the other window would stay in force here.
        cat.depois_cadastro = [this] { direitosProprios(); };
        cat.depois_consulta = [this] { direitosProprios(); };
        new forms::CampoCodigo(this, static_cast<QLineEdit*>(controle(QString::fromLatin1(edit))),
                               botao, dataSet(), campo, campo_nome, std::move(cat),
                               [this] { return emAlteracao(); });
    }
    // Tests the value in the data set, not the text of the edit. It leaves by throwing Abort, so
    // the checks after it in valida() do not run: with several fields blank, the first one checked
    // gets the focus.
    void exige(const char* campo, const char* edit, const QString& rotulo) {
        if (verifica_campo_nao_informado(dataSet().fieldByName(campo).asString(), rotulo)) {
            controle(QString::fromLatin1(edit))->setFocus();
            throw Abort();
        }
    }
};

// The model registration: a description plus a required brand, picked by code and shown with its
// name.
class Tfrmcad_modelo_impressora_fiscal : public JanelaCatalogoEcf {
public:
    Tfrmcad_modelo_impressora_fiscal(forms::DeclaracaoCadastro d, QWidget* pai)
        : JanelaCatalogoEcf(std::move(d), pai) {
        // Replaces the query so that the row also carries the brand's name, which the read-only
        // box is bound to. The left join still returns a model whose brand row is missing.
        provider().setSql(
            R"sql(SELECT M.CADASTRO, M.DESCRICAO, M.INATIVO, M.MARCA_IMPRESSORA_FISCAL,
  MA.DESCRICAO AS DESCRICAO_MARCA_IMPRESSORA
FROM CAD_MODELO_IMPRESSORA_FISCAL M
LEFT OUTER JOIN CAD_MARCA_IMPRESSORA_FISCAL MA ON MA.CADASTRO = M.MARCA_IMPRESSORA_FISCAL
WHERE M.CADASTRO = :CADASTRO)sql");
        // Reopening makes the data set take its fields from the new query. It comes before
        // campoCatalogo, whose box needs DESCRICAO_MARCA_IMPRESSORA to exist.
        dataSet().close();
        dataSet().open();
        forms::Catalogo marca;
        marca.tela_cadastro = QStringLiteral("frmcad_marca_impressora_fiscal");
        marca.tela_consulta = QStringLiteral("frmcons_marca_impressora_fiscal");
        marca.tabela = "CAD_MARCA_IMPRESSORA_FISCAL";
        campoCatalogo("edtmarca_impressora_fiscal", "sbmarca_impressora_fiscal",
                      "edtdescricao_marca_impressora",
                      QStringLiteral("Descrição da Marca da Impressora Fiscal"), 330,
                      std::move(marca), "MARCA_IMPRESSORA_FISCAL", "DESCRICAO_MARCA_IMPRESSORA");
    }

protected:
    void valida() override {
        // The family's own checks come first, so the brand is asked for only once they have
        // passed.
        JanelaCatalogoEcf::valida();
        exige("MARCA_IMPRESSORA_FISCAL", "edtmarca_impressora_fiscal",
              QStringLiteral("Marca da Impressora Fiscal"));
    }
};

const QString kSeisDigitos =
    QStringLiteral("O Código de Identificação ECF é Composto por 06 Dígitos. Verifique...");

// An identification is keyed by a text code of six characters. The length is tested twice: leaving
// the field refuses a code that is too long, and valida() also catches one that is too short,
// which may be left unfinished while typing.
class Tfrmcad_identificacao_ecf : public JanelaCatalogoEcf {
public:
    Tfrmcad_identificacao_ecf(forms::DeclaracaoCadastro d, QWidget* pai)
        : JanelaCatalogoEcf(std::move(d), pai) {
        // Brand and model are joined into one text, such as "BRAND A / MODEL 1". In SQL a null on
        // either side of || makes the whole result null, so a model without a brand row shows no
        // text at all.
        provider().setSql(
            R"sql(SELECT I.CADASTRO, I.VERSAO_SOFTWARE_BASICO, I.MODELO_IMPRESSORA_FISCAL,
  MA.DESCRICAO || ' / ' || MO.DESCRICAO AS DESCRICAO_MODELO_IMPRESSORA
FROM CAD_IDENTIFICACAO_ECF I
LEFT OUTER JOIN CAD_MODELO_IMPRESSORA_FISCAL MO ON MO.CADASTRO = I.MODELO_IMPRESSORA_FISCAL
LEFT OUTER JOIN CAD_MARCA_IMPRESSORA_FISCAL MA ON MA.CADASTRO = MO.MARCA_IMPRESSORA_FISCAL
WHERE I.CADASTRO = :CADASTRO)sql");
        dataSet().close();
        dataSet().open();
        forms::Catalogo modelo;
        modelo.tela_cadastro = QStringLiteral("frmcad_modelo_impressora_fiscal");
        modelo.tela_consulta = QStringLiteral("frmcons_modelo_impressora_fiscal");
        // The model's name as the window shows it: its brand's, " / ", its own.
        modelo.tabela =
            R"sql((SELECT MO.CADASTRO, MA.DESCRICAO || ' / ' || MO.DESCRICAO AS DESCRICAO
  FROM CAD_MODELO_IMPRESSORA_FISCAL MO
  LEFT OUTER JOIN CAD_MARCA_IMPRESSORA_FISCAL MA ON MA.CADASTRO = MO.MARCA_IMPRESSORA_FISCAL) M)sql";
        modelo.semente = [] { return QString(); };
        campoCatalogo("edtmodelo_impressora_fiscal", "sbmodelo_impressora_fiscal",
                      "edtdescricao_modelo_impressora",
                      QStringLiteral("Marca / Modelo da Impressora Fiscal"), 330, std::move(modelo),
                      "MODELO_IMPRESSORA_FISCAL", "DESCRICAO_MODELO_IMPRESSORA");
        // A code unlocked by "Alterar" is changed from its model (the family's slot runs first).
        auto* alterar = static_cast<QPushButton*>(controle(QStringLiteral("btnalterar")));
        // Qt calls slots in the order they were connected, so by now the family's slot has done
        // its work. A disabled button shows that the change has begun; if it is still enabled, the
        // focus stays where it was.
        connect(alterar, &QPushButton::clicked, this, [this, alterar] {
            if (!alterar->isEnabled()) {
                controle(QStringLiteral("edtmodelo_impressora_fiscal"))->setFocus();
            }
        });
    }

protected:
    // The code goes on without the blanks around it; longer than the column keeps, it is refused
    // where it was typed (cut to six, another code would be stored).
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == edtcadastro() && evento->type() == QEvent::FocusIn) {
            // The binding holds the edit to the column's six as it shows the field: once it has,
            // blanks typed around the six characters fit.
            QTimer::singleShot(0, edtcadastro(), [e = edtcadastro()] { e->setMaxLength(10); });
        }
        // isModified() is true only after the user has typed, so passing through an untouched code
        // checks nothing.
        if (alvo == edtcadastro() && evento->type() == QEvent::FocusOut &&
            edtcadastro()->isModified()) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            const QString texto = edtcadastro()->text();
            const QString limpo = texto.trimmed();
            // Switching to another program or opening a popup menu also sends FocusOut. The user
            // has not really left the field then, so the text is not rewritten.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason &&
                limpo != texto) {
                edtcadastro()->setText(limpo);
                // setText() clears the modified flag. It is raised again so that the trimmed code
                // still counts as typed for whatever handles this event next.
                edtcadastro()->setModified(true);
            }
            // Measured without the outer blanks: " 123456 " passes with six, "1234567" is refused
            // with seven.
            if (limpo.size() > 6) {
                // With the flag down, another FocusOut, such as the one the message causes, does
                // not enter this block again.
                edtcadastro()->setModified(false);
                executa([this] {
                    edtcadastro()->setFocus();
                    mostra_mensagem(kSeisDigitos, true);
                });
                // Returning true ends the event here. Neither the base filter nor the edit sees
                // it, so the overlong code is not taken over by the binding.
                return true;
            }
        }
        return JanelaCatalogoEcf::eventFilter(alvo, evento);
    }
    void valida() override {
        // Exactly six is required here, so "12345" fails too. The base valida() is not called:
        // this window checks code, model and version itself, in that order.
        if (dataSet().fieldByName("CADASTRO").asString().trimmed().size() != 6) {
            edtcadastro()->setFocus();
            mostra_mensagem(kSeisDigitos, true);
        }
        exige("MODELO_IMPRESSORA_FISCAL", "edtmodelo_impressora_fiscal",
              QStringLiteral("Modelo da Impressora Fiscal"));
        exige("VERSAO_SOFTWARE_BASICO", "edtversao_software_basico",
              QStringLiteral("Versão Software Básico"));
    }
};

// Left with "Sair" after a typed search, the code typed is the one the registration loads (or
// starts, when no row has it); "Novo" still starts an empty one.
class Tfrmcons_identificacao_ecf : public forms::JanelaConsulta {
public:
    using forms::JanelaConsulta::JanelaConsulta;

    void done(int resultado) override {
        // Only a window closed without a choice and without "Novo" hands back the typed text. It
        // is set before the base class ends the dialog, so the caller finds it in texto_retorno
        // once the window has closed.
        if (resultado == QDialog::Rejected && !novo_registro_consulta) {
            texto_retorno = digitado_;
        }
        forms::JanelaConsulta::done(resultado);
    }

protected:
    QString ajustaPesquisa(int /*modo*/, const QString& texto) override {
        // Used only to overhear the search: the text goes on unchanged, and a trimmed copy is kept
        // for done(). A later search replaces the earlier one.
        digitado_ = texto.trimmed();
        return texto;
    }

private:
    QString digitado_;
};

// The row is corrected, never made nor deleted; every save is checked against the row's hash.
class Tfrmcad_software_house : public forms::JanelaCadastro {
public:
    Tfrmcad_software_house(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        // With a single row there is no code to type, nothing to browse to and nothing to delete.
        // The controls are hidden, not removed, and a name without a control is skipped.
        for (const char* nome : {"edtcadastro", "lblcadastro", "sbconsulta", "btnAnterior",
                                 "btnProximo", "btnexcluir"}) {
            if (QWidget* w = controle(QString::fromLatin1(nome))) {
                w->setVisible(false);
            }
        }
        cnpj_ = static_cast<QLineEdit*>(controle(QStringLiteral("edtcnpj")));
        for (const char* nome : {"edtemail", "edthome_page"}) {
            auto* e = static_cast<QLineEdit*>(controle(QString::fromLatin1(nome)));
            // textEdited is sent for typing but not for setText(), so the correction below does
            // not call this slot again.
            QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& texto) {
                const QString l = texto.toLower();
                if (l != texto) {
                    // setText() moves the cursor to the end and clears the modified flag, so both
                    // are put back. Typing B inside "ac" gives "aBc" with the cursor at 2; without
                    // the restore it would jump to 3.
                    const int pos = e->cursorPosition();
                    e->setText(l);
                    e->setCursorPosition(pos);
                    e->setModified(true);
                }
            });
        }
    }

protected:
    // Its rights are those of the window that opened it.
    bool verificaAcesso(bool& fecha) override {
        fecha = true;
        return true;
    }
    void valida() override {
        // Column, control and label of each required field, in the order they are checked. E-mail
        // and home page are not listed and may stay blank. The labels hold accents and are read as
        // UTF-8, the control names as Latin-1.
        static const struct {
            const char* campo;
            const char* edit;
            const char* rotulo;
        } kExigidos[] = {
            {"NOME", "edtnome", "Nome da Software House"},
            {"ENDERECO", "edtendereco", "Endereço da Software House"},
            {"BAIRRO", "edtbairro", "Bairro da Software House"},
            {"NOME_CIDADE", "edtnome_cidade", "Nome da Cidade da Software House"},
            {"ESTADO", "edtestado", "Estado da Software House"},
            {"FONE", "edtfone", "Fone da Software House"},
            {"CNPJ", "edtcnpj", "CNPJ da Software House"},
            {"INSCRICAO_ESTADUAL", "edtinscricao_estadual", "Inscrição Estadual da Software House"},
            {"INSCRICAO_MUNICIPAL", "edtinscricao_municipal",
             "Inscrição Municipal da Software House"},
        };
        for (const auto& e : kExigidos) {
            // Stops at the first blank field, as exige() does in the catalogue windows; this class
            // does not derive from them and so has its own loop.
            if (verifica_campo_nao_informado(dataSet().fieldByName(e.campo).asString(),
                                             QString::fromUtf8(e.rotulo))) {
                controle(QString::fromLatin1(e.edit))->setFocus();
                throw Abort();
            }
        }
    }
    bool aplicaAlteracoes() override {
        auto& ds = dataSet();
        // Nothing changed counts as saved, and neither hash step runs.
        if (ds.changeCount() == 0) {
            return true;
        }
        // Read and written inside the save: the row's digest follows the change or nothing does.
        EtapasGravacao etapas;
        // Runs before the change is applied: names the row by its key and checks its stored hash
        // while the row still has its old contents. Checked after the update, the new contents
        // would not match the old hash. Capturing ds by reference is enough, as etapas lives only
        // within this call.
        etapas.antesAplicar = [&ds](std::size_t) {
            registros_hash = {registro_hash(
                QStringLiteral("CAD_SOFTWARE_HOUSE"),
                {{QStringLiteral("CADASTRO"), ds.fieldByName("CADASTRO").asString()}})};
            verifica_hash_registros(dm->Firebird);
        };
        // By now the row holds its new contents, so the hash written here is the one the next save
        // will check.
        etapas.antesConfirmar = [] { grava_hash_registros(dm->Firebird); };
        RepeticaoGravacao uma_vez;
        // One attempt only; the save is not repeated if it fails.
        uma_vez.tentativas = 1;
        const bool ok = salva_alteracoes(dm->Firebird, {&ds}, uma_vez, etapas);
        // registros_hash is shared, so the entry is removed after a failed save as well as a good
        // one; otherwise the next user of the list would find this row in it.
        registros_hash.clear();
        return ok;
    }
    // The window sees its controls' events before their bindings do.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // Only a number the user has typed is checked, and not when the focus goes to another
        // program or a popup menu.
        if (alvo == cnpj_ && evento->type() == QEvent::FocusOut && cnpj_->isModified()) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                // cnpjExit() can throw Abort, so it is run through executa and not called directly
                // from the event filter. Afterwards the event still goes on to the base class,
                // unlike an overlong ECF code.
                executa([this] { cnpjExit(); });
            }
        }
        return forms::JanelaCadastro::eventFilter(alvo, evento);
    }

private:
    void cnpjExit() {
        const QString t = cnpj_->text().trimmed();
        // Lowered before anything else: the binding sees this event next and must not find a typed
        // change to store over the result below. It also keeps a FocusOut caused by the message
        // from starting the check again.
        cnpj_->setModified(false);
        auto& ds = dataSet();
        if (t.isEmpty()) {
            // Only a data set in Browse needs edit() before a write; in the other states a change
            // is already under way.
            if (ds.state() == db::ClientDataSet::State::Browse) {
                ds.edit();
            }
            // A cleared field is stored as null without a format check. valida() still asks for
            // the number when the row is saved.
            ds.fieldByName("CNPJ").setValue(db::Value());
            return;
        }
        // Besides testing the number, the call leaves its formatted form in texto_retorno, which
        // is written to the column below. Nothing that changes texto_retorno may come between the
        // two.
        if (!valida_formata_cpf_cnpj(t)) {
            mostra_mensagem(QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."));
            // The column keeps the number it had; the field shows what was typed to be mended.
            cnpj_->setFocus();
            // The edit drops its selection as its own leaving ends: it is made again after.
            QTimer::singleShot(0, cnpj_, [e = cnpj_] { e->selectAll(); });
            // Ends the method before the column is touched.
            throw Abort();
        }
        if (ds.state() == db::ClientDataSet::State::Browse) {
            ds.edit();
        }
        ds.fieldByName("CNPJ").setAsString(texto_retorno);
    }

    // Points to the edit the family built from the declaration; the constructor looks it up once
    // and the event filter compares against it.
    QLineEdit* cnpj_ = nullptr;
};

// Makes a factory for window class T, which needs a constructor taking the declaration and the
// parent. The declaration is copied at this call, so it must be complete by then: a field set on d
// afterwards does not reach the window.
template <class T>
std::function<std::unique_ptr<QDialog>(QWidget*)> fabrica(const forms::DeclaracaoCadastro& d) {
    return [d](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<T>(d, pai); };
}

// What the three catalogues declare alike: the screens' names from their subject, the captions,
// the table, the lookup over the same table and the messages of the thing kept.
struct Textos {
    const char* sujeito;  // frmcad_<sujeito>, frmcons_<sujeito>
    const char* titulo_cadastro;
    const char* titulo_consulta;
    const char* tabela;
    const char* descricao;    // the lookup's description title, the blank-description label
    const char* pergunta;     // "Desejas Realmente Excluir ..."
    const char* item;         // the invalid deletion's name
    const char* inexistente;  // "Alterar" on a vanished row
};

// Fills the common part of a member; the caller adds fields, columns and search modes. The subject
// "marca_impressora_fiscal" gives the screens "frmcad_marca_impressora_fiscal" and
// "frmcons_marca_impressora_fiscal". Other windows open these screens by the same literal names,
// so a changed subject must be changed there too.
catalogos::Membro declara(const Textos& t) {
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_") + u(t.sujeito);
    d.titulo = u(t.titulo_cadastro);
    d.tela_consulta = QStringLiteral("frmcons_") + u(t.sujeito);
    d.tabela = t.tabela;
    d.rotulo_vazio = u(t.descricao);
    d.pergunta_exclusao = u(t.pergunta);
    d.item_exclusao = u(t.item);
    d.mensagem_inexistente = u(t.inexistente);
    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = u(t.titulo_consulta);
    c.tabela = t.tabela;
    c.titulo_descricao = u(t.descricao);
    return m;
}

// Searched by the model's description (F2) or by the brand's and then the model's (F3).
std::vector<forms::ModoPesquisa> modos_modelo_marca(const char* modelo, const char* marca) {
    // Each column is given twice, as the expression to search and as the result column. The two
    // are equal here because both callers select from a derived table, where the joined names are
    // plain columns.
    forms::ModoPesquisa porModelo{"cbmodelo", QStringLiteral("Pesquisar pelo Modelo ( F2 )"),
                                  Qt::Key_F2, modelo, modelo};
    forms::ModoPesquisa porMarca{
        "cbmarca", QStringLiteral("Pesquisar pela Marca ( F3 )"), Qt::Key_F3, marca, marca, modelo,
        modelo};
    porModelo.tamanho_prompt = porMarca.tamanho_prompt = 50;
    return {porModelo, porMarca};
}

// The brand has just a description, so the common catalogue window serves without a class of its
// own, and no lookup factory is set.
catalogos::Membro marca() {
    catalogos::Membro m = declara(
        {"marca_impressora_fiscal", "Cadastro da Marca das Impressoras Fiscais",
         "Consulta da Marca das Impressoras Fiscais", "CAD_MARCA_IMPRESSORA_FISCAL",
         "Descrição da Marca da Impressora Fiscal",
         "Desejas Realmente Excluir a Marca da Impressora Fiscal", "Marca da Impressora Fiscal",
         "Cadastro da Marca da Impressora Fiscal não Informado ou Inexistente. Verifique..."});
    auto& d = m.cadastro;
    d.descricao = ui::edit("edtdescricao", d.rotulo_vazio, "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.sem_senha_prevencao = true;
    m.fabrica_cadastro = fabrica<JanelaCatalogoEcf>(d);
    m.consulta.minimo_registros = 10;
    return m;
}

catalogos::Membro modelo() {
    catalogos::Membro m = declara(
        {"modelo_impressora_fiscal", "Cadastro do Modelo da Impressora Fiscal",
         "Consulta dos Modelos das Impressoras Fiscais", "CAD_MODELO_IMPRESSORA_FISCAL",
         "Descrição do Modelo da Impressora Fiscal",
         "Desejas Realmente Excluir o Modelo da Impressora Fiscal", "Modelo da Impressora Fiscal",
         "Cadastro do Modelo da Impressora Fiscal não Informado ou Inexistente. Verifique..."});
    auto& d = m.cadastro;
    d.descricao = ui::edit("edtdescricao", d.rotulo_vazio, "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    // The window's constructor finds this edit by name to attach the button and the brand's
    // description; the name must match the one given to campoCatalogo.
    d.extras = {ui::edit("edtmarca_impressora_fiscal", QStringLiteral("Marca"),
                         "MARCA_IMPRESSORA_FISCAL", 80)
                    .obrigatorio()};
    d.sem_senha_prevencao = true;
    // Taken after the last change to d, because the factory keeps a copy.
    m.fabrica_cadastro = fabrica<Tfrmcad_modelo_impressora_fiscal>(d);

    auto& c = m.consulta;
    // The brand's name joins in a derived table, so the family's conditions stay plain.
    c.selecao =
        R"sql(SELECT CADASTRO, DESCRICAO, MARCA_IMPRESSORA_FISCAL, DESCRICAO_MARCA_IMPRESSORA, INATIVO
FROM (SELECT M.CADASTRO, M.DESCRICAO, M.MARCA_IMPRESSORA_FISCAL, MA.DESCRICAO AS DESCRICAO_MARCA_IMPRESSORA,
        M.INATIVO
      FROM CAD_MODELO_IMPRESSORA_FISCAL M
      LEFT OUTER JOIN CAD_MARCA_IMPRESSORA_FISCAL MA ON MA.CADASTRO = M.MARCA_IMPRESSORA_FISCAL) M)sql";
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 50},
                 {"DESCRICAO", c.titulo_descricao, 280},
                 {"MARCA_IMPRESSORA_FISCAL", QStringLiteral("Marca"), 50},
                 {"DESCRICAO_MARCA_IMPRESSORA",
                  QStringLiteral("Descrição da Marca da Impressora Fiscal"), 280},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    // These are column names of the derived table above, not of CAD_MODELO_IMPRESSORA_FISCAL,
    // which has only the brand's code.
    c.modos = modos_modelo_marca("DESCRICAO", "DESCRICAO_MARCA_IMPRESSORA");
    c.minimo_registros = 19;
    return m;
}

catalogos::Membro identificacao() {
    catalogos::Membro m = declara(
        {"identificacao_ecf", "Cadastro da Identificação ECF", "Consulta da Identificação ECF",
         "CAD_IDENTIFICACAO_ECF", "Descrição do Modelo da Impressora Fiscal",
         "Desejas Realmente Excluir o Código de Identificação ECF", "Código da Identificação ECF",
         "Código da Identificação ECF não Informado ou Inexistente. Verifique..."});
    auto& d = m.cadastro;
    // The key is text typed by the user. Its width of six agrees with the length the window
    // checks.
    d.chave = forms::FonteChave::Texto;
    d.largura_chave = 6;
    d.rotulo_chave = QStringLiteral("Código");
    d.rotulo_chave_vazia = QStringLiteral("Código da Identificação do ECF");
    d.tem_inativo = false;
    // The row has no description: the version is the field the family checks and focuses.
    d.descricao = ui::edit("edtversao_software_basico", QStringLiteral("Versão SB"),
                           "VERSAO_SOFTWARE_BASICO", 150)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(15);
    d.extras = {ui::edit("edtmodelo_impressora_fiscal", QStringLiteral("Modelo"),
                         "MODELO_IMPRESSORA_FISCAL", 80)
                    .obrigatorio()};
    // Replaces the label declara() took from the model's description: the field that may not be
    // blank here is the version.
    d.rotulo_vazio = QStringLiteral("Versão Software Básico");
    d.exclusao_pelo_codigo = true;
    d.semente_descricao = false;
    d.teclas_descricao = false;
    m.fabrica_cadastro = fabrica<Tfrmcad_identificacao_ecf>(d);

    auto& c = m.consulta;
    c.chave_texto = true;
    c.titulo_codigo = QStringLiteral("Código");
    // The table has no description of its own, so the lookup uses the model's name, found through
    // the join.
    c.campo_descricao = "DESCRICAO_MODELO_IMPRESSORA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    // Brand and model stay in separate columns so that each can be searched, while the
    // registration window shows them as one text. The left joins keep an identification whose
    // model or brand is missing.
    c.selecao =
        R"sql(SELECT CADASTRO, DESCRICAO_MARCA_IMPRESSORA, DESCRICAO_MODELO_IMPRESSORA, VERSAO_SOFTWARE_BASICO
FROM (SELECT I.CADASTRO, MA.DESCRICAO AS DESCRICAO_MARCA_IMPRESSORA, MO.DESCRICAO AS DESCRICAO_MODELO_IMPRESSORA,
        I.VERSAO_SOFTWARE_BASICO
      FROM CAD_IDENTIFICACAO_ECF I
      LEFT OUTER JOIN CAD_MODELO_IMPRESSORA_FISCAL MO ON MO.CADASTRO = I.MODELO_IMPRESSORA_FISCAL
      LEFT OUTER JOIN CAD_MARCA_IMPRESSORA_FISCAL MA ON MA.CADASTRO = MO.MARCA_IMPRESSORA_FISCAL) I)sql";
    c.colunas = {{"CADASTRO", QStringLiteral("Código"), 60},
                 {"DESCRICAO_MARCA_IMPRESSORA",
                  QStringLiteral("Descrição da Marca da Impressora Fiscal"), 230},
                 {"DESCRICAO_MODELO_IMPRESSORA",
                  QStringLiteral("Descrição do Modelo da Impressora Fiscal"), 230},
                 {"VERSAO_SOFTWARE_BASICO", QStringLiteral("Versão SB"), 100}};
    c.modos = modos_modelo_marca("DESCRICAO_MODELO_IMPRESSORA", "DESCRICAO_MARCA_IMPRESSORA");
    c.minimo_registros = 19;
    // The only member here with a lookup window of its own, needed to return the typed code. c is
    // copied, so this stays after its last change.
    m.fabrica_consulta = [c](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_identificacao_ecf>(c, pai);
    };
    return m;
}

}  // namespace

// Built anew on each call and returned by value; the factories hold their own copies and do not
// depend on the list.
std::vector<catalogos::Membro> membros() {
    return {marca(), modelo(), identificacao()};
}

forms::DeclaracaoCadastro declaracao_software_house() {
    forms::DeclaracaoCadastro d;
    d.tela = QStringLiteral("frmcad_software_house");
    d.titulo = QStringLiteral("Cadastro da Software House...");
    d.tabela = "CAD_SOFTWARE_HOUSE";
    d.tem_inativo = false;
    // The window works on this one row, which is why its constructor hides the code, the browsing
    // and the deletion.
    d.registro_unico = QStringLiteral("1");
    // Shared by the fields that are required and kept in capitals. Phone and CNPJ hold formatted
    // numbers, and e-mail and home page are optional and put in lower case by the window, so these
    // four are declared without it.
    const auto texto = [](const char* nome, const char* rotulo, const char* campo, int largura,
                          int tamanho) {
        return ui::edit(nome, QString::fromUtf8(rotulo), campo, largura)
            .maiusculas()
            .obrigatorio()
            .maximo(tamanho);
    };
    d.descricao = texto("edtnome", "Razão Social da Software House", "NOME", 407, 80);
    // The limits count the punctuation: "(##)####-####" is 13 characters long, and a formatted
    // CNPJ takes 18.
    d.extras = {
        texto("edtendereco", "Endereço", "ENDERECO", 407, 60),
        texto("edtbairro", "Bairro", "BAIRRO", 250, 50),
        texto("edtnome_cidade", "Nome da Cidade", "NOME_CIDADE", 250, 50),
        texto("edtestado", "Estado", "ESTADO", 40, 2),
        ui::edit("edtfone", QStringLiteral("Fone"), "FONE", 110)
            .comFormato({{}, {}, QStringLiteral("(##)####-####")})
            .obrigatorio()
            .maximo(13),
        ui::edit("edtcnpj", QStringLiteral("Cnpj / Cpf"), "CNPJ", 140).obrigatorio().maximo(18),
        texto("edtinscricao_estadual", "Insc. Estadual", "INSCRICAO_ESTADUAL", 140, 18),
        texto("edtinscricao_municipal", "Insc. Municipal", "INSCRICAO_MUNICIPAL", 140, 18),
        ui::edit("edtemail", QStringLiteral("E-mail"), "EMAIL", 407).maximo(60),
        ui::edit("edthome_page", QStringLiteral("Home Page"), "HOME_PAGE", 407).maximo(60),
    };
    d.mensagem_inexistente =
        QStringLiteral("Cadastro da Software House não Informado ou Inexistente. Verifique...");
    d.teclas_descricao = false;
    return d;
}

void registra_telas() {
    for (const catalogos::Membro& m : membros()) {
        catalogos::registra_membro(m);
    }
    // The software house has no lookup, so it is registered directly as a single screen and is not
    // part of membros().
    const forms::DeclaracaoCadastro d = declaracao_software_house();
    registerScreen(d.tela, d.titulo, fabrica<Tfrmcad_software_house>(d));
}

}  // namespace zx::cadastros_ecf
