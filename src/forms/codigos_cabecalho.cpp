/*
 * Fills a document header from codes, driven by a table of MembroCodigo entries. `instala` creates
 * a CampoCodigo for each member whose edit the window has and wires its hooks back here; typed,
 * chosen and default codes then meet in `aplica`, which reads the catalogue row, tests it and
 * writes the results through `escreve`, or empties the member through `limpa`. A destination is a
 * field of the record if it has one of that name, otherwise a box of the window. Members with a
 * `proprio` function do their own reading and writing, and `aplica` only reports an unknown code
 * for them.
 */
#include "forms/codigos_cabecalho.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"

#include <QLineEdit>
#include <QToolButton>

#include <cstring>

namespace zx::forms {

// Takes the first row alone and keys it by the column names the statement reports. An empty map
// means no row, which is what `existe` and `existeProprio` test.
LinhaCodigo le_linha_codigo(const char* sql, const std::vector<std::pair<const char*, db::Value>>& params) {
    db::Statement st(dm->Firebird, sql);
    for (const auto& [nome, valor] : params) {
        st.param(nome) = valor;
    }
    st.execute();
    LinhaCodigo linha;
    if (st.next()) {
        for (int i = 0; i < st.fieldCount(); ++i) {
            linha[QString::fromStdString(st.fieldName(i))] = st.field(i);
        }
    }
    st.close();
    return linha;
}

// A column that is absent and a row that is absent both give an empty string, so a misspelt column
// name shows up as a blank value and not as an error.
QString coluna_linha(const LinhaCodigo& l, const char* nome) {
    const auto i = l.find(QString::fromLatin1(nome));
    return i == l.end() ? QString() : i->second.asString();
}

// `papeis` is a sum of PapelPessoa bits: 5 is Clientes + Vendedores, which sets those two flags
// and clears the other four, whatever an earlier lookup left in them.
void define_filtro_pessoa(int papeis) {
    origem_dados = QStringLiteral("Servidor");
    consulta_clientes = papeis & Clientes;
    consulta_fornecedores = papeis & Fornecedores;
    consulta_vendedores = papeis & Vendedores;
    consulta_funcionarios = papeis & Funcionarios;
    consulta_transportadoras = papeis & Transportadoras;
    consulta_convenios = papeis & Convenios;
}

// With `digitado` false the row is taken without looking at its roles. `outro` may be null when
// one role is enough. The message is joined straight to the name, so it has to bring its own
// leading space.
std::optional<QString> teste_papel(const LinhaCodigo& l, bool digitado, const char* papel, const char* outro, const char* mensagem) {
    if (!digitado || coluna_linha(l, papel) == QLatin1String("2") || (outro && coluna_linha(l, outro) == QLatin1String("2"))) {
        return std::nullopt;
    }
    return coluna_linha(l, "NOME") + QString::fromUtf8(mensagem);
}

CodigosCabecalho::CodigosCabecalho(ui::Janela* janela, db::ClientDataSet& registro, std::function<bool()> editavel, QString tela)
    : QObject(janela), janela_(janela), registro_(registro), editavel_(std::move(editavel)), tela_(std::move(tela)) {}

// Addresses of the vector's elements are kept here and in the lambdas of the other `instala`, so
// the vector must neither be a temporary nor grow or move afterwards. A member without an edit in
// the window is still listed, so `membro` can find one for which `campo` returns null.
void CodigosCabecalho::instala(const std::vector<MembroCodigo>& membros) {
    for (const MembroCodigo& m : membros) {
        membros_.push_back(&m);
        instala(m);
    }
}

CampoCodigo* CodigosCabecalho::campo(const QString& membro) const {
    const auto i = campos_.find(membro);
    return i == campos_.end() ? nullptr : i->second;
}

const MembroCodigo* CodigosCabecalho::membro(const QString& nome) const {
    for (const MembroCodigo* m : membros_) {
        if (nome == QLatin1String(m->nome)) {
            return m;
        }
    }
    return nullptr;
}

// The code goes through its trimmed text: blank stays null, "12" becomes the integer 12 for an
// integer member and stays text when `largura_texto` is above 0. Text that is no number becomes 0
// for an integer member.
void CodigosCabecalho::aplicaPadrao(const QString& nome, const db::Value& codigo) {
    const MembroCodigo* m = membro(nome);
    if (!m) {
        return;
    }
    const QString t = codigo.asString().trimmed();
    db::Value c;
    if (!t.isEmpty()) {
        c = m->largura_texto > 0 ? db::Value(t) : db::Value(t.toInt());
    }
    silencioso_ = true;
    // The destructor lowers the flag even when `aplica` leaves by an exception; otherwise later
    // typed codes would go on being refused without a message.
    struct Volta {
        bool& b;
        ~Volta() { b = false; }
    } volta{silencioso_};
    aplica(*m, c, false);
}

void CodigosCabecalho::instala(const MembroCodigo& m) {
    const QString nome = QString::fromLatin1(m.nome);
    auto* edit = janela_->findChild<QLineEdit*>(QStringLiteral("edt") + nome);
    if (!edit) {
        return;
    }
    auto* botao = janela_->findChild<QToolButton*>(QStringLiteral("sb") + nome);
    Catalogo cat;
    cat.tela_consulta = QString::fromLatin1(m.consulta);
    cat.tela_cadastro = QString::fromLatin1(m.cadastro);
    // Where 0 is a real code, -1 marks a lookup left without a choice, so that 0 can still be
    // chosen.
    cat.nada_escolhido = m.zero_valido ? -1 : 0;
    cat.largura_texto = m.largura_texto;
    cat.branco_nulo = m.branco_limpa;
    cat.pelo_campo = true;
    cat.novo = m.novo;
    // `caixa` returns null when the record has a field of that name, so the field's value is the
    // seed in that case and the box's text in the other. An unknown name gives an empty seed.
    cat.semente = [this, &m] {
        if (QLineEdit* c = caixa(m.semente)) {
            return c->text();
        }
        const db::Field* f = registro_.findField(m.semente);
        return f ? f->asString() : QString();
    };
    cat.antes_consulta = [&m] {
        if (m.papeis) {
            define_filtro_pessoa(m.papeis);
        }
        if (m.filtro) {
            filtro_relatorio = QString::fromUtf8(m.filtro);
        }
    };
    cat.depois_consulta = [this, &m] {
        if (m.filtro) {
            filtro_relatorio.clear();
        }
        restaura();
    };
    cat.antes_cadastro = [this, &m] { antesCadastro(m); };
    cat.depois_cadastro = [this, &m] {
        // The caption and rights come back first, so that `depoisCadastro` already runs under this
        // window's own screen.
        restaura();
        depoisCadastro(m);
    };
    cat.aplica = [this, &m](const db::Value& codigo, bool digitado) { aplica(m, codigo, digitado); };
    campos_[nome] = new CampoCodigo(janela_, edit, botao, registro_, m.campo, "", std::move(cat), editavel_);
}

// The caption is put back in any case, the rights only with an open connection, because they are
// read from the database.
void CodigosCabecalho::restaura() {
    // The child window loaded its own caption and rights.
    titulo_tela_atual = janela_->windowTitle();
    if (dm && dm->Firebird.connected()) {
        // The window's own form name stands for the screen its opening checked (the invoice
        // window's consumer and service kinds), as restaura_tela has it.
        const QString checada = janela_->property("tela_privilegio").toString();
        const QString tela = tela_ == janela_->objectName() && !checada.isEmpty() ? checada : tela_;
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, tela);
    }
}

QLineEdit* CodigosCabecalho::caixaCodigo(const MembroCodigo& m) const {
    return janela_->findChild<QLineEdit*>(QStringLiteral("edt") + QString::fromLatin1(m.nome));
}

// The record has precedence: a name that is one of its fields has no box here. Otherwise the name
// is lowered, so "NOME_CLIENTE" looks for `edtnome_cliente`, whereas `caixaCodigo` uses the
// member's name in the case it was declared.
QLineEdit* CodigosCabecalho::caixa(const char* destino) const {
    if (!*destino || registro_.findField(destino)) {
        return nullptr;
    }
    return janela_->findChild<QLineEdit*>(QStringLiteral("edt") + QString::fromLatin1(destino).toLower());
}

// A destination that is neither a field nor a box is passed over in silence, so one table can
// serve windows that lack some of the boxes.
void CodigosCabecalho::escreve(const char* destino, const db::Value& valor) {
    if (db::Field* f = registro_.findField(destino)) {
        f->setValue(valor);
    } else if (QLineEdit* c = caixa(destino)) {
        c->setText(valor.asString());
    }
}

void CodigosCabecalho::edita() {
    if (registro_.state() == db::ClientDataSet::State::Browse && !registro_.isEmpty()) {
        registro_.edit();
    }
}

db::Value CodigosCabecalho::valorLimpo(const char*) const {
    return {};
}

db::Value CodigosCabecalho::ajusta(const char*, const db::Value& valor) const {
    return valor;
}

// Code and filled fields are emptied together, so that no name of an earlier code stays beside an
// empty one. `valorLimpo` lets a derived class give a field something other than null.
void CodigosCabecalho::limpa(const MembroCodigo& m) {
    escreve(m.campo, db::Value());
    for (const auto& [destino, origem] : m.preenche) {
        escreve(destino, valorLimpo(destino));
    }
}

LinhaCodigo CodigosCabecalho::le(const MembroCodigo& m, const db::Value& codigo) const {
    if (codigo.isNull()) {
        return {};
    }
    std::vector<std::pair<const char*, db::Value>> p{{m.parametro, codigo}};
    // EMPRESA is bound only if the member's query names it, as the same function serves tables
    // with and without a company.
    if (std::strstr(m.sql, ":EMPRESA")) {
        p.emplace_back("EMPRESA", db::Value(empresa_atual));
    }
    return le_linha_codigo(m.sql, p);
}

// What counts as found depends on the member: with `zero_valido` a non-blank DESCRICAO, for text
// codes a non-blank column named like the parameter, for other integer codes the mere existence of
// a row. The query must therefore select the column its member is tested by.
bool CodigosCabecalho::existe(const MembroCodigo& m, const LinhaCodigo& l) {
    if (l.empty()) {
        return false;
    }
    if (m.zero_valido) {
        return !coluna_linha(l, "DESCRICAO").trimmed().isEmpty();
    }
    return m.largura_texto <= 0 || !coluna_linha(l, m.parametro).trimmed().isEmpty();
}

bool CodigosCabecalho::existeProprio(const MembroCodigo& m, const db::Value& codigo) const {
    if (*m.sql) {
        return existe(m, le(m, codigo));
    }
    if (m.papeis) {
        return !le_linha_codigo(R"sql(SELECT CADASTRO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO)sql", {{"CADASTRO", codigo}}).empty();
    }
    // A member with no query of its own that emptied the code without a word found no row.
    return false;
}

void CodigosCabecalho::aplica(const MembroCodigo& m, const db::Value& codigo, bool digitado) {
    CampoCodigo* c = campo(QString::fromLatin1(m.nome));
    // The unknown-code notice is for a code the user is typing: a chosen code, a default being
    // applied and a null code stay without it.
    const bool avisa = digitado && !silencioso_ && c && c->digitando() && !codigo.isNull();
    // The message count is compared before and after, so a member that has already explained its
    // refusal does not get a second message on top.
    if (m.proprio) {
        // The member reads and refuses by itself: a code it left out that no row holds, and that
        // it said nothing about, is reported here.
        const int mensagens = ui::messagesShown();
        m.proprio(*this, codigo, digitado);
        const db::Field* f = registro_.active() ? registro_.findField(m.campo) : nullptr;
        if (avisa && f && (f->isNull() || f->asString().trimmed().isEmpty()) && ui::messagesShown() == mensagens &&
            !existeProprio(m, codigo)) {
            avisa_codigo_inexistente(caixaCodigo(m));
        }
        return;
    }
    // The row is read before the lock is taken and the record is put in edit. From here on the
    // record may be in edit even if the code is refused.
    LinhaCodigo l = le(m, codigo);
    if (m.trava) {
        trava();
    }
    edita();
    bool achou = existe(m, l);
    if (!achou && avisa) {
        // The fields are emptied before the notice, as avisa_codigo_inexistente expects.
        limpa(m);
        avisa_codigo_inexistente(caixaCodigo(m));
        return;
    }
    if (achou && m.teste) {
        // A refusal with an empty text says nothing but still empties the member below. While a
        // default is applied the text is withheld too.
        if (const auto recusa = m.teste(l, digitado, registro_)) {
            if (!recusa->isEmpty() && !silencioso_) {
                mostra_mensagem(*recusa);
            }
            achou = false;
        }
    }
    if (!achou) {
        limpa(m);
        return;
    }
    // The code stored is the one the row holds, not the one typed. Indexing the map adds a null
    // value for a column the query does not select, so a query without the parameter's column
    // would empty the code it has just found.
    escreve(m.campo, l[QString::fromLatin1(m.parametro)]);
    for (const auto& [destino, origem] : m.preenche) {
        escreve(destino, ajusta(destino, l[QString::fromLatin1(origem)]));
    }
    if (m.aceito) {
        m.aceito(*this, l, digitado);
    }
}

// Serves the boxes alone: fields of the record already hold their values and are skipped, as are
// `proprio` members. Nothing is written to the record, and `teste` is not run, so a code that
// would be refused today still shows its description.
void CodigosCabecalho::mostraDescricoes() {
    for (const MembroCodigo* pm : membros_) {
        const MembroCodigo& m = *pm;
        if (m.proprio || !campo(QString::fromLatin1(m.nome))) {
            continue;
        }
        for (const auto& [destino, origem] : m.preenche) {
            QLineEdit* c = caixa(destino);
            if (!c) {
                continue;
            }
            // A new record's row (still being inserted) has its defaults to describe as well.
            const bool linha = registro_.active() && (!registro_.isEmpty() || registro_.state() == db::ClientDataSet::State::Insert);
            const db::Field* f = linha ? registro_.findField(m.campo) : nullptr;
            // Stays empty for a blank code, and the box is then blanked, so no description of the
            // previous record is left standing.
            LinhaCodigo l;
            if (f && !f->isNull() && !f->asString().trimmed().isEmpty()) {
                std::vector<std::pair<const char*, db::Value>> p{{m.parametro, f->value()}};
                if (std::strstr(m.sql, ":EMPRESA")) {
                    p.emplace_back("EMPRESA", db::Value(empresa_atual));
                }
                l = le_linha_codigo(m.sql, p);
            }
            c->setText(coluna_linha(l, origem));
        }
    }
}

}  // namespace zx::forms
