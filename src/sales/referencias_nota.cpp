/*
 * Keeps the list of documents that a sales invoice refers to. The header's
 * MODELO_NOTA_REFERENCIADA steers everything: "55" and "57" rows hold an access key, "2D" rows a
 * fiscal coupon, and other models a paper invoice. One half serves the grid, with its columns,
 * Enter key and state lookup. The other, ReferenciasNota, hangs on the dataset's events: novaLinha
 * numbers a row, antesGravar checks it and aposGravar deletes it if it came out empty. Both halves
 * work on the same row dataset, so whatever the grid posts passes through those events.
 */
#include "sales/referencias_nota.h"

#include "app/sessao.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/janela_movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/cabecalho_nota.h"
#include "sales/devolucao_nota.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>

namespace zx {
namespace referencias {

using LinhaReferencia = std::map<QString, db::Value>;

bool modeloChave(const QString& m) { return m == QLatin1String("55") || m == QLatin1String("57"); }

QString texto_referencia(db::ClientDataSet& ds, const char* campo) { return ds.fieldByName(campo).asString(); }

// An empty result means that the code is not registered; novaLinha uses that as its test for a
// valid model.
LinhaReferencia modeloDocumento(const QString& codigo) {
    return le_linha_nota("SELECT CADASTRO, DESCRICAO FROM CAD_MODELO_DOCUMENTO_FISCAL WHERE CADASTRO = :CADASTRO",
                         {{"CADASTRO", db::Value(codigo)}});
}

LinhaReferencia estado(const QString& uf) {
    return le_linha_nota("SELECT ESTADO, NOME_ESTADO, CODIGO_ESTADO_IBGE FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = :ESTADO",
                         {{"ESTADO", db::Value(uf)}});
}

// Columns the grid's rules name: 0 key, 1 series, 2 number, 6 state, 7 state name, 8 COO, 9 CCF.
enum ColunaReferenciada : int {
    kColChave = 0,
    kColSerie = 1,
    kColNumero = 2,
    kColEstado = 6,
    kColNomeEstado = 7,
    kColCoo = 8,
    kColCcf = 9,
};

using JanelaReferenciada = Tfrmmov_nota_fiscal_venda;
using EstadoReferenciada = db::ClientDataSet::State;

QString modeloJanela(JanelaReferenciada& j) {
    db::ClientDataSet& n = j.nota().cdsnota_fiscal_venda;
    // A header still being inserted counts as a record too. Without one the model is empty, which
    // the functions below treat like a paper invoice.
    const bool linha = n.active() && (!n.isEmpty() || n.state() == EstadoReferenciada::Insert);
    return linha ? n.fieldByName("MODELO_NOTA_REFERENCIADA").asString().trimmed() : QString();
}

// The first column a row of the model is typed from.
int primeiraColuna(const QString& m) {
    // For example "55" starts at column 0, "2D" at 8 and "04" at 1; an empty model also starts at
    // 1.
    return modeloChave(m) ? kColChave : m == QLatin1String("2D") ? kColCoo : kColSerie;
}

bool modeloPapel(const QString& m) { return !modeloChave(m) && m != QLatin1String("2D"); }

ui::GradeItens& gradeReferenciada(JanelaReferenciada& j) { return j.grade(JanelaReferenciada::GradeReferenciada); }

// The next row at its first column; past the last one a new row (the one typed is posted first).
void proximaLinha(JanelaReferenciada& j) {
    ui::GradeItens& g = gradeReferenciada(j);
    QTableView* t = g.grade();
    const int primeira = primeiraColuna(modeloJanela(j));
    const int linha = t->currentIndex().row();
    // With 3 rows and the cursor on row 1, 2 < 3 moves to row 2; from row 2, 3 < 3 fails and a new
    // row is started. With no current row the index is -1, which also goes to the new row.
    if (linha >= 0 && linha + 1 < t->model()->rowCount()) {
        t->setCurrentIndex(t->model()->index(linha + 1, primeira));
        return;
    }
    db::ClientDataSet& r = g.dataSet();
    ui::Janela::executa([&] {
        // Posting runs antesGravar, which may throw; novaLinha() is then skipped and the error
        // ends in executa.
        if (r.state() == EstadoReferenciada::Insert || r.state() == EstadoReferenciada::Edit) {
            r.post();
        }
        g.novaLinha();
    });
    // A refused post keeps the row, typed from its first column again.
    g.vaiParaColuna(primeira);
}

// The row typed last is empty in the model's first column that matters: Enter there leaves.
bool linhaVaziaNoFim(JanelaReferenciada& j) {
    QTableView* t = gradeReferenciada(j).grade();
    const QModelIndex i = t->currentIndex();
    db::ClientDataSet& r = j.nota().cdsit_nota_venda_referenciada;
    // Only the last row can end the typing; an empty row higher up just passes the cursor on.
    if (!i.isValid() || i.row() != t->model()->rowCount() - 1 || !r.active()) {
        return false;
    }
    const QString m = modeloJanela(j);
    if (modeloChave(m)) {
        return i.column() == kColChave && texto_referencia(r, "IDENTIFICACAO_ARQUIVO_XML").trimmed().isEmpty();
    }
    if (m == QLatin1String("2D")) {
        // Tested on the last coupon column but looking at the COO: with nothing typed, the first
        // Enter goes from COO to CCF and the second one leaves the grid.
        return i.column() == kColCcf && !(r.fieldByName("NUMERO_CUPOM_FISCAL").asInteger() > 0);
    }
    // The same scheme for paper: Enter on the number leaves if the series is still missing or
    // zero.
    return i.column() == kColNumero && !(r.fieldByName("SERIE_NOTA_FISCAL").asInteger() > 0);
}

// F4 on the state: the state chosen (1 or 2 letters) goes through the state's own entry, which
// writes its name and code or empties the three.
void consultaEstado(JanelaReferenciada& j) {
    db::ClientDataSet& r = j.nota().cdsit_nota_venda_referenciada;
    const bool linha = r.active() && (!r.isEmpty() || r.state() == EstadoReferenciada::Insert);
    // texto_retorno carries the current state name into the lookup and the choice back out.
    texto_retorno = linha ? r.fieldByName("NOME_ESTADO").asString() : QString();
    codigo_retorno = 0;
    const bool aberta = abre_tela_ou_avisa(QStringLiteral("frmcons_aliquota_icms_estado"),
                                           QStringLiteral("Consulta das Alíquotas de Icms do Estado"), &j);
    // Screens put their own title in this global when they open, so this window's title is put
    // back.
    titulo_tela_atual = j.windowTitle();
    const QString uf = texto_retorno.trimmed();
    // The length test also drops a state name still sitting in texto_retorno: "Bahia" has 5
    // letters and is not taken as a choice.
    if (!aberta || uf.isEmpty() || uf.size() > 2 || !linha) {
        return;
    }
    if (r.state() == EstadoReferenciada::Browse) {
        r.edit();
    }
    // setText, unlike setAsString, goes through the onSetText handler that instalaCampos puts on
    // ESTADO.
    r.fieldByName("ESTADO").setText(uf);
}

// The wording follows the header's model, not the row's contents; any model other than "2D", "55"
// and "57" is asked about by invoice number.
QString perguntaExclusao(JanelaReferenciada& j, db::ClientDataSet& r) {
    const QString m = modeloJanela(j);
    if (m == QLatin1String("2D")) {
        return QStringLiteral("Desejas Realmente Excluir o Cupom Fiscal Referenciado Nº ") +
               texto_referencia(r, "NUMERO_CUPOM_FISCAL") + QStringLiteral(" ?");
    }
    if (m == QLatin1String("55")) {
        return QStringLiteral("Desejas Realmente Excluir a Chave da NFe Referenciada Nº ") +
               texto_referencia(r, "IDENTIFICACAO_ARQUIVO_XML") + QStringLiteral(" ?");
    }
    if (m == QLatin1String("57")) {
        return QStringLiteral("Desejas Realmente Excluir a Chave do CTe Referenciado Nº ") +
               texto_referencia(r, "IDENTIFICACAO_ARQUIVO_XML") + QStringLiteral(" ?");
    }
    return QStringLiteral("Desejas Realmente Excluir a Nota Fiscal Referenciada Nº ") +
           texto_referencia(r, "NUMERO_NOTA_FISCAL") + QStringLiteral(" ?");
}

}  // namespace referencias
using namespace referencias;

// The handlers keep the `janela` pointer, so the window must outlive the declaration.
forms::DeclaracaoGradeMovimento declaracao_grade_referenciada(Tfrmmov_nota_fiscal_venda* janela) {
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbnota_fiscal_referenciada");
    g.detalhe = 2;  // the record's third line dataset
    // The order is fixed: ColunaReferenciada, ajusta_colunas_nota_referenciada and notaProdutor
    // address these columns by position. A column inserted in the middle shifts all of them.
    g.colunas = {
        {"IDENTIFICACAO_ARQUIVO_XML", QStringLiteral("Chave da NF-e")},
        {"SERIE_NOTA_FISCAL", QStringLiteral("Série")},
        {"NUMERO_NOTA_FISCAL", QStringLiteral("Número")},
        {"EMISSAO", QStringLiteral("Emissão")},
        {"CNPJ_CPF", QStringLiteral("CNPJ / CPF")},
        {"INSCRICAO_ESTADUAL", QStringLiteral("Insc. Estadual")},
        {"ESTADO", QStringLiteral("Estado")},
        {"NOME_ESTADO", QStringLiteral("Nome do Estado"), {}, true},
        {"NUMERO_CUPOM_FISCAL", QStringLiteral("Número COO")},
        {"NUMERO_CONTADOR_CUPOM_FISCAL", QStringLiteral("Número CCF")},
    };
    g.salto = [janela](int c) {
        const QString m = modeloJanela(*janela);
        if (c == kColChave) {
            return primeiraColuna(m);  // a new row starts at the key, shown only for keys
        }
        // The state is column 6, so reaching 7 or beyond means that the row's last typed field has
        // been passed.
        if (modeloPapel(m) && c >= kColNomeEstado) {
            // A paper or producer's invoice ends at its state.
            proximaLinha(*janela);
        }
        return c;
    };
    g.registro[kColEstado] = [janela] {
        abre_tela_ou_avisa(QStringLiteral("frmcad_aliquota_icms_estado"), QStringLiteral("Cadastro da Alíquota de Icms do Estado"),
                           janela);
    };
    g.consulta[kColEstado] = [janela] { consultaEstado(*janela); };
    g.pergunta_exclusao = [janela](db::ClientDataSet& linha) { return perguntaExclusao(*janela, linha); };
    return g;
}

// Wraps the key handler the grid already has, so that one must be in place before this is called.
// Plain Enter is dealt with here; other keys, and Enter with a modifier, still go to the earlier
// handler if there is one.
void liga_grade_referenciada(Tfrmmov_nota_fiscal_venda& janela) {
    JanelaReferenciada* j = &janela;
    ui::GradeItens& g = gradeReferenciada(janela);
    g.tecla = [j, familia = g.tecla](int k, Qt::KeyboardModifiers mods) {
        if ((k != Qt::Key_Return && k != Qt::Key_Enter) || mods != Qt::NoModifier) {
            return familia && familia(k, mods);
        }
        // Must be tested before moving on, otherwise Enter on an empty last row would go on to ask
        // for another row instead of leaving for the next tab.
        if (linhaVaziaNoFim(*j)) {
            j->selecionaAba(JanelaReferenciada::Aba::InformacoesAdicionais);
            j->focaCampo(QStringLiteral("edtnatureza_operacao_02"));
            j->zeraContadorEnterMemo();
            return true;
        }
        // Enter is Tab over the columns the model shows; past the last one, the next row.
        QTableView* t = gradeReferenciada(*j).grade();
        const auto& colunas = gradeReferenciada(*j).modelo().colunas();
        // Hidden and read-only columns are stepped over. In a paper model other than "04", Enter
        // on column 4 finds 5 hidden and stops at 6.
        for (int c = t->currentIndex().column() + 1; c < t->model()->columnCount(); ++c) {
            if (!t->isColumnHidden(c) && !colunas.at(static_cast<std::size_t>(c)).somenteLeitura) {
                gradeReferenciada(*j).vaiParaColuna(c);
                return true;
            }
        }
        proximaLinha(*j);
        return true;
    };
}

void ajusta_colunas_nota_referenciada(QTableView* grade, const QString& modelo) {
    if (!grade || !grade->model()) {
        return;
    }
    // Columns: 0 key, 1 series, 2 number, 3 date, 4 CNPJ/CPF, 5 IE, 6 state, 7 state name, 8 COO, 9 CCF.
    const bool chave = modeloChave(modelo);
    if (chave) {
        // The key's title names the document (before the columns are hidden: a new title reads the columns again).
        const QString titulo = modelo == QLatin1String("55") ? QStringLiteral("Chave da NFe") : QStringLiteral("Chave do CTe");
        // The columns are defined again only when the title really changes.
        if (auto* m = qobject_cast<ui::ModeloGrade*>(grade->model()); m && !m->colunas().empty() && m->colunas()[0].titulo != titulo) {
            auto colunas = m->colunas();
            colunas[0].titulo = titulo;
            m->defineColunas(colunas);
        }
    }
    const bool cupom = modelo == QLatin1String("2D");
    const bool produtor = modelo == QLatin1String("04");
    // The second bound covers a model with fewer than ten columns.
    for (int c = 0; c < 10 && c < grade->model()->columnCount(); ++c) {
        bool visivel = false;
        if (chave) {
            visivel = c == 0;
        } else if (cupom) {
            visivel = c == 8 || c == 9;
        } else {
            // Paper invoices show columns 1 to 7, but the state registration in column 5 only for
            // model "04".
            visivel = (c >= 1 && c <= 7) && (c != 5 || produtor);
        }
        grade->setColumnHidden(c, !visivel);
    }
}

// `nf` is kept by reference and must outlive this object. The grid has to exist already, under its
// object name, to be found at the end; without it the dataset rules still work, but the key filter
// is not installed.
ReferenciasNota::ReferenciasNota(QWidget* janela, NotaFiscalVenda& nf, std::function<bool()> editavel)
    : QObject(janela), janela_(janela), nf_(nf), editavel_(std::move(editavel)) {
    db::ClientDataSet& r = nf_.cdsit_nota_venda_referenciada;
    // After the handlers already there (the window's grid and record).
    const auto encadeia = [](std::function<void(db::ClientDataSet&)>& evento, std::function<void()> acao) {
        // The earlier handler is copied into the new one and runs first; if it throws, the action
        // added here does not run.
        evento = [anterior = evento, acao = std::move(acao)](db::ClientDataSet& ds) {
            if (anterior) {
                anterior(ds);
            }
            acao();
        };
    };
    encadeia(r.onNewRecord, [this] { novaLinha(); });
    encadeia(r.beforePost, [this] { antesGravar(); });
    encadeia(r.afterPost, [this] { aposGravar(); });
    encadeia(r.beforeDelete, [this] {
        if (nf_.bloqueia_registro_nota_fiscal_venda) {
            nf_.bloqueia_registro_nota_fiscal_venda();
        }
    });
    encadeia(r.afterOpen, [this] { instalaCampos(); });
    // The dataset may have been opened before this object was made, in which case afterOpen has
    // already passed and the fields are set up now.
    if (r.active()) {
        instalaCampos();
    }
    const auto produtor = [this] {
        // findField is used because the header may lack this field; the hook is then left out.
        if (db::Field* f = nf_.cdsnota_fiscal_venda.findField("NOTA_FISCAL_PRODUTOR")) {
            f->onSetText = [this](db::Field&, const QString& t) { notaProdutor(t); };
        }
    };
    produtor();
    encadeia(nf_.cdsnota_fiscal_venda.afterOpen, produtor);
    grade_ = janela_ ? janela_->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_referenciada")) : nullptr;
    if (grade_) {
        grade_->installEventFilter(this);
    }
}

QString ReferenciasNota::modelo() const {
    return nf_.cdsnota_fiscal_venda.fieldByName("MODELO_NOTA_REFERENCIADA").asString().trimmed();
}

// Sets the header's model from a typed code, trimmed and in capitals, so " 2d " is looked up as
// "2D". An empty or unregistered code clears both the model and its description.
void ReferenciasNota::aplicaModelo(const db::Value& codigo) {
    const QString c = codigo.asString().trimmed().toUpper();
    // Looked up before the record is locked or put into edit, so a failing query leaves the header
    // untouched.
    const LinhaReferencia l = c.isEmpty() ? LinhaReferencia{} : modeloDocumento(c);
    if (nf_.bloqueia_registro_nota_fiscal_venda) {
        nf_.bloqueia_registro_nota_fiscal_venda();
    }
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    if (n.state() == db::ClientDataSet::State::Browse && !n.isEmpty()) {
        n.edit();
    }
    const bool achou = !l.empty();
    n.fieldByName("MODELO_NOTA_REFERENCIADA").setValue(achou ? l.at(QStringLiteral("CADASTRO")) : db::Value());
    // The description goes to the header's field when it has one, otherwise straight into the
    // window's edit box.
    if (db::Field* f = n.findField("DESCRICAO_NOTA_REFERENCIADA")) {
        f->setValue(achou ? l.at(QStringLiteral("DESCRICAO")) : db::Value());
    } else if (auto* caixa = janela_ ? janela_->findChild<QLineEdit*>(QStringLiteral("edtdescricao_modelo_nota_referenciada")) : nullptr) {
        caixa->setText(achou ? l.at(QStringLiteral("DESCRICAO")).asString() : QString());
    }
    // Reads the model back from the field just written, so the columns match what is stored.
    ajusta_colunas_nota_referenciada(grade_, modelo());
}

// This replaces the field's normal text entry, so it has to store the value itself. "2" selects
// model "04"; any other value clears the model.
void ReferenciasNota::notaProdutor(const QString& valor) {
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    n.fieldByName("NOTA_FISCAL_PRODUTOR").setAsString(valor);
    aplicaModelo(valor == QLatin1String("2") ? db::Value(QStringLiteral("04")) : db::Value());
    if (grade_ && grade_->model()) {
        for (int c = 0; c < 10 && c < grade_->model()->columnCount(); ++c) {
            // Either way the grid ends on the paper columns 1 to 4, 6 and 7, with 5 added if "04"
            // was accepted.
            grade_->setColumnHidden(c, !((c >= 1 && c <= 4) || c == 6 || c == 7 || (c == 5 && modelo() == QLatin1String("04"))));
        }
    }
}

void ReferenciasNota::instalaCampos() {
    db::ClientDataSet& r = nf_.cdsit_nota_venda_referenciada;
    // This method runs again at each opening, but the aggregate is added only once. novaLinha
    // reads it to number the rows.
    if (!agregado_) {
        agregado_ = true;
        r.addAggregate("SEQUENCIA_REFERENCIADA", "MAX(SEQ)");
    }
    if (db::Field* f = r.findField("IDENTIFICACAO_ARQUIVO_XML")) {
        // A key typed into a return: refused when that invoice was already given back whole.
        f->onSetText = [this](db::Field& campo, const QString& t) {
            if (nf_.cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").asString() == QStringLiteral("Devolução")) {
                // Checked before the key is stored, so a refusal leaves the field with its old
                // value.
                verifica_quantidade_devolvida(nf_, t, false);
            }
            campo.setAsString(t);
        };
    }
    if (db::Field* f = r.findField("EMISSAO")) {
        f->onSetText = [](db::Field& campo, const QString& t) {
            const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
            // Text that is not a real date, such as 31/02/2024, empties the field. The message
            // appears only if digits were typed, so clearing the field or leaving a blank mask is
            // silent.
            campo.setValue(d.isValid() ? db::Value(d) : db::Value());
            if (!d.isValid() && t.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
                mostra_mensagem(QStringLiteral("Data da Emissão não informado ou inválido. Verifique...") + t);
            }
        };
    }
    if (db::Field* f = r.findField("CNPJ_CPF")) {
        f->onSetText = [](db::Field& campo, const QString& t) {
            if (t.trimmed().isEmpty()) {
                campo.setValue(db::Value());
                return;
            }
            if (!valida_formata_cpf_cnpj(t)) {
                mostra_mensagem(QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."), true);
            }
            // valida_formata_cpf_cnpj leaves the formatted number in the global texto_retorno, so
            // it is taken right after the check.
            campo.setAsString(texto_retorno);
        };
    }
    if (db::Field* f = r.findField("ESTADO")) {
        f->onSetText = [this](db::Field&, const QString& t) {
            db::ClientDataSet& ds = nf_.cdsit_nota_venda_referenciada;
            const LinhaReferencia e = t.trimmed().isEmpty() ? LinhaReferencia{} : estado(t.trimmed().toUpper());
            // The three fields are written from one lookup so that they stay in step; an unknown
            // state empties them all. The names must match the columns selected in estado().
            for (const char* c : {"ESTADO", "NOME_ESTADO", "CODIGO_ESTADO_IBGE"}) {
                ds.fieldByName(c).setValue(e.empty() ? db::Value() : e.at(QString::fromLatin1(c)));
            }
        };
    }
}

// Runs when a row is created. Throwing Abort here stops the insertion, either because the invoice
// may not be edited or because the header has no registered model. An unset editavel_ counts as
// editable.
void ReferenciasNota::novaLinha() {
    db::ClientDataSet& r = nf_.cdsit_nota_venda_referenciada;
    if (editavel_ && !editavel_()) {
        throw Abort();
    }
    if (modeloDocumento(modelo()).empty()) {
        mostra_mensagem(QStringLiteral("Para Lançar uma Nota Fiscal Referenciada, Informa o Modelo da Nota Fiscal"));
        if (auto* e = janela_ ? janela_->findChild<QWidget*>(QStringLiteral("edtmodelo_nota_referenciada")) : nullptr) {
            e->setFocus();
        }
        throw Abort();
    }
    db::ClientDataSet& n = nf_.cdsnota_fiscal_venda;
    const db::Value seq = r.aggregateByName("SEQUENCIA_REFERENCIADA").value();
    r.fieldByName("EMPRESA").setValue(empresa_atual);
    r.fieldByName("SERIE").setValue(n.fieldByName("SERIE").value());
    r.fieldByName("NUMERO").setValue(n.fieldByName("NUMERO").value());
    // One above the highest number in use: no rows gives 1, and rows 1, 2 and 5 give 6. Gaps left
    // by deleted rows are not filled.
    r.fieldByName("SEQ").setValue(seq.isNull() ? 1 : seq.asInteger() + 1);
}

// Checks a row by the header's model just before it is saved. The checks rely on mostra_mensagem
// with `true` not returning, which is what stops the save. Rows without their main value pass here
// without a message, because aposGravar deletes them.
void ReferenciasNota::antesGravar() {
    db::ClientDataSet& r = nf_.cdsit_nota_venda_referenciada;
    const QString chave = texto_referencia(r, "IDENTIFICACAO_ARQUIVO_XML");
    const QString digitos = extrai_somente_numeros(chave);
    // A key issued by this company carries the series and number of one of its own invoices, so
    // both are read from the key.
    if (!chave.trimmed().isEmpty() && !digitos.isEmpty() && extrai_cnpj_chave_acesso(chave, false) == obtem_cnpj_empresa_numeros()) {
        r.fieldByName("SERIE_NOTA_FISCAL").setValue(extrai_serie_chave_acesso(chave));
        r.fieldByName("NUMERO_NOTA_FISCAL").setValue(extrai_numero_chave_acesso(chave));
    }
    const QString m = modelo();
    if (m.isEmpty()) {
        return;
    }
    if (modeloChave(m)) {
        // Counts digits only, so the separators of a formatted key do not matter.
        if (!digitos.isEmpty() && digitos.size() != 44) {
            mostra_mensagem(m == QLatin1String("55") ? QStringLiteral("A Chave da NFe é Composto por 44 Dígitos. Verifique...")
                                                     : QStringLiteral("A Chave da CTe é Composto por 44 Dígitos. Verifique..."),
                            true);
        }
        if (m == QLatin1String("57")) {
            return;
        }
        // Compares the key as it stands in the row, formatting included, with references already
        // saved by this company. A repeat is allowed if the user confirms it.
        const LinhaReferencia outra = le_linha_nota("SELECT NUMERO FROM MOV_IT_NOTA_VENDA_REFERENCIADA WHERE EMPRESA = :EMPRESA "
                                          "AND IDENTIFICACAO_ARQUIVO_XML = :IDENTIFICACAO_ARQUIVO_XML",
                                          {{"EMPRESA", db::Value(empresa_atual)}, {"IDENTIFICACAO_ARQUIVO_XML", db::Value(chave)}});
        if (!outra.empty() &&
            !mostra_confirmacao(QStringLiteral("Esta NF-e já foi referenciada na nota fiscal nº ") + outra.at(QStringLiteral("NUMERO")).asString() +
                                QStringLiteral(". Tem certeza que deseja referenciá-la nesta NF-e e prosseguir com a importação?"))) {
            // The row is dropped before the abort, so the refused reference does not stay in the
            // grid, and a progress bar that may be running is closed.
            r.cancel();
            finaliza_barra_progresso();
            throw Abort();
        }
        const QString finalidade = nf_.cdsnota_fiscal_venda.fieldByName("FINALIDADE_EMISSAO_NFE").asString();
        const bool complementar = finalidade == QLatin1String("Complementar");
        // Only complementary and return invoices need the referenced invoice itself; for other
        // purposes the key checks end here.
        if (!complementar && finalidade != QStringLiteral("Devolução")) {
            return;
        }
        // The company's own invoices are found by XML file name: the 44 digits followed by
        // "-nfe.xml".
        const LinhaReferencia propria = le_linha_nota("SELECT SERIE, NUMERO, STATUS, EXTRACT(YEAR FROM EMISSAO) ANO FROM MOV_NOTA_FISCAL_VENDA "
                                            "WHERE EMPRESA = :EMPRESA AND IDENTIFICACAO_ARQUIVO_XML_NFE = :IDENTIFICACAO_ARQUIVO_XML_NFE",
                                            {{"EMPRESA", db::Value(empresa_atual)},
                                             {"IDENTIFICACAO_ARQUIVO_XML_NFE", db::Value(digitos + QStringLiteral("-nfe.xml"))}});
        if (complementar) {
            if (propria.empty()) {
                mostra_mensagem(QStringLiteral("A Chave da NFe ") + chave +
                                    QStringLiteral("\rNão foi encontrada no Banco de Dados. Verifique se os Dígitos foram Digitados "
                                                   "Corretamente..."),
                                true);
            }
            // at() needs a found row, so the message above must already have ended the save when
            // there was none.
            const QString status = propria.at(QStringLiteral("STATUS")).asString();
            const QString autorizada = modelo_documento_fiscal == QLatin1String("NFCe") ? QStringLiteral("NFCE Autorizada")
                                                                                        : QStringLiteral("NFE Autorizada");
            if (status != autorizada) {
                mostra_mensagem(QStringLiteral("A Nota Fiscal Nº ") + propria.at(QStringLiteral("NUMERO")).asString() +
                                    QStringLiteral(" encontra-se com o Status \" ") + status + QStringLiteral(" \". Verifique..."),
                                true);
            }
        } else if (!propria.empty() && modelo_documento_fiscal != QLatin1String("NFCe") &&
                   modelo_documento_fiscal != QLatin1String("NFSe")) {
            // For a return of one of the company's own invoices, the stored series and number
            // replace those read from the key, and the year is left in a global. An invoice that
            // isn't found is no error here.
            r.fieldByName("SERIE_NOTA_FISCAL").setValue(propria.at(QStringLiteral("SERIE")));
            r.fieldByName("NUMERO_NOTA_FISCAL").setValue(propria.at(QStringLiteral("NUMERO")));
            ano_nota_referenciada = propria.at(QStringLiteral("ANO")).asInteger();
        }
    } else if (m == QLatin1String("2D")) {
        // The counter is required only once a coupon number is given: COO 120 with CCF 0 is
        // refused, while COO 0 passes.
        if (r.fieldByName("NUMERO_CUPOM_FISCAL").asInteger() > 0 && !(r.fieldByName("NUMERO_CONTADOR_CUPOM_FISCAL").asInteger() > 0)) {
            mostra_mensagem(QStringLiteral("Número do Contador do Cupom Fiscal não Informado. Verifique..."), true);
        }
    } else if (r.fieldByName("SERIE_NOTA_FISCAL").asInteger() > 0) {
        if (!(r.fieldByName("NUMERO_NOTA_FISCAL").asInteger() > 0)) {
            mostra_mensagem(QStringLiteral("Número da Nota Fiscal não Informado. Verifique..."), true);
        }
        if (r.fieldByName("EMISSAO").isNull() || !r.fieldByName("EMISSAO").asDate().isValid()) {
            mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."), true);
        }
        if (texto_referencia(r, "CNPJ_CPF").trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("CNPJ / CPF não Informado. Verifique..."), true);
        }
        // The state must also exist in the table; a blank and an unknown one get the same message.
        if (texto_referencia(r, "ESTADO").trimmed().isEmpty() || estado(texto_referencia(r, "ESTADO").trimmed()).empty()) {
            mostra_mensagem(QStringLiteral("Estado não Informado. Verifique..."), true);
        }
    }
    if (nf_.bloqueia_registro_nota_fiscal_venda) {
        nf_.bloqueia_registro_nota_fiscal_venda();
    }
}

// Deletes a row that was saved without its main value, so leaving a blank row raises no error.
// That value is the key for "55" and "57", the COO for "2D" and the series for paper; with no
// model the row goes in any case.
void ReferenciasNota::aposGravar() {
    db::ClientDataSet& r = nf_.cdsit_nota_venda_referenciada;
    const QString m = modelo();
    bool vazia = false;
    if (m.isEmpty()) {
        vazia = true;
    } else if (modeloChave(m)) {
        vazia = texto_referencia(r, "IDENTIFICACAO_ARQUIVO_XML").trimmed().isEmpty();
    } else if (m == QLatin1String("2D")) {
        vazia = !(r.fieldByName("NUMERO_CUPOM_FISCAL").asInteger() > 0);
    } else {
        vazia = !(r.fieldByName("SERIE_NOTA_FISCAL").asInteger() > 0);
    }
    if (vazia) {
        r.deleteRecord();
    }
}

void ReferenciasNota::colaChave(const QString& texto) {
    db::ClientDataSet& r = nf_.cdsit_nota_venda_referenciada;
    // append() runs novaLinha, so a missing model or a locked invoice ends the paste before any
    // key is written. The row is left unposted.
    r.append();
    // setText sends the key through the same onSetText check as a typed one.
    r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").setText(formata_chave_acesso(texto));
}

bool ReferenciasNota::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo != grade_ || evento->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* k = static_cast<QKeyEvent*>(evento);
    if (k->modifiers() & Qt::ControlModifier) {
        if (k->key() == Qt::Key_V) {
            const QString texto = QGuiApplication::clipboard()->text();
            // Run through executa because novaLinha may throw Abort, which must not escape from an
            // event filter into Qt.
            ui::Janela::executa([this, texto] { colaChave(texto); });
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            // Ctrl+Delete is swallowed, so the grid doesn't act on it.
            return true;
        }
    }
    return false;
}

}  // namespace zx
