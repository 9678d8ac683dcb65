// The manifest's three grids: the documents carried (each key finds where it is unloaded and
// adds its value and weight to the manifest), the drivers and the loading cities.

#include "transport/umov_manifesto_documento_fiscal.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/codigos_cabecalho.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "transport/rotinas_transporte.h"
#include "transport/ucons_conhecimento_transporte.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace zx::transporte {
namespace {

// These values index registro().detalhe, grade() and tabela() alike, so a grid, its dataset and
// its declaration must keep the same number.
enum GradeMdfe : std::size_t { GradeDocumentos = 0, GradeCondutores = 1, GradeCidades = 2 };

// The key's model, on its digits (first digit = 1): 21 and 22.
QString modelo_chave_mdfe(const QString& digitos) {
    // A key opens with state (2), year and month (4) and CNPJ (14), so the model starts at index
    // 20, the series at 22 (3 digits) and the number at 25 (9 digits). Text too short for that
    // gives an empty string, which matches neither 55 nor 57.
    return digitos.mid(20, 2);
}

// Null, blank and non-numeric text all read as 0, which the callers treat as "no code" because
// they test for values above zero.
int inteiro_mdfe(const db::Field& f) {
    return f.isNull() ? 0 : f.asString().trimmed().toInt();
}

// True when the row has unposted changes, whether it is new or already stored.
bool editando_item_mdfe(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit ||
           ds.state() == db::ClientDataSet::State::Insert;
}

// The grid's current row opened for a lookup's answer (a new row in an empty grid).
void edita_linha_mdfe(ui::GradeItens& g) {
    // A row already being edited or inserted is left as it is, so what the user has typed in its
    // other columns survives the lookup.
    db::ClientDataSet& ds = g.dataSet();
    if (editando_item_mdfe(ds)) {
        return;
    }
    if (ds.isEmpty()) {
        g.novaLinha();
    } else {
        ds.edit();
    }
}

// The chosen row's columns into the grid's row (none: all cleared).
void copia_linha_mdfe(db::ClientDataSet& ds, const forms::LinhaCodigo& l,
                      const std::array<std::pair<const char*, const char*>, 3>& colunas) {
    // Each pair is the grid's column first and the query's column second. An empty row has none of
    // the source columns, so every destination is cleared; that is how an unknown code wipes its
    // name too.
    for (const auto& [destino, origem] : colunas) {
        const auto it = l.find(QString::fromLatin1(origem));
        if (it == l.end()) {
            ds.fieldByName(destino).clear();
        } else {
            poe_valor_cortado(ds.fieldByName(destino), it->second);
        }
    }
}

// A driver and a loading city as their lookups and their typed codes read them.
struct LinhaGradeMdfe {
    // Must take its key as :CADASTRO, the one parameter that consultaLinha and codigoDigitado
    // bind.
    const char* sql;
    std::array<std::pair<const char*, const char*>, 3> colunas;
    // %1 receives the code as the user typed it.
    const char* desconhecido;
};
const LinhaGradeMdfe kCondutorMdfe{
    "SELECT FIRST 1 CADASTRO, NOME, CPF FROM CAD_CONDUTOR_VEICULO WHERE CADASTRO = :CADASTRO",
    {{{"CONDUTOR", "CADASTRO"}, {"NOME_CONDUTOR", "NOME"}, {"CPF_CONDUTOR", "CPF"}}},
    "Condutor %1 não Cadastrado. Verifique..."};
const LinhaGradeMdfe kCidadeMdfe{
    "SELECT CADASTRO, NOME, ESTADO FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO",
    {{{"CIDADE", "CADASTRO"}, {"NOME_CIDADE", "NOME"}, {"ESTADO", "ESTADO"}}},
    "Cidade %1 não Cadastrada. Verifique..."};

}  // namespace

// Describes the three grids for the base form: columns, titles and the question asked before a row
// is deleted. The list is returned in the order of GradeMdfe, matching the detalhe set in each
// declaration.
std::vector<forms::DeclaracaoGradeMovimento> Tfrmmov_manifesto_documento_fiscal::declaraItens() {
    forms::DeclaracaoGradeMovimento docs;
    docs.nome = QStringLiteral("dbdocumentos");
    docs.detalhe = GradeDocumentos;
    // The order here sets the column positions that salto, montaItens and the key handler compare
    // against, so a column moved or inserted needs ColDocChave and ColDocCidade to follow.
    docs.colunas = {
        {"IDENTIFICACAO_ARQUIVO_XML", QStringLiteral("Identificação do Arquivo XML do Documento")},
        {"SERIE_NFE", QStringLiteral("Série NFe"), {}, true},
        {"NUMERO_NFE", QStringLiteral("Número NFe"), {}, true},
        {"SERIE_CTE", QStringLiteral("Série CTe"), {}, true},
        {"NUMERO_CTE", QStringLiteral("Número CTe"), {}, true},
        {"CIDADE_DESCARREGAMENTO", QStringLiteral("Cidade Desc.")},
        {"NOME_CIDADE_DESCARREGAMENTO", QStringLiteral("Nome Cidade Descarregamento"), {}, true}};
    // Series and number are the key's: from the key the city is next.
    docs.salto = [](int c) { return c > ColDocChave && c < ColDocCidade ? int(ColDocCidade) : c; };
    docs.pergunta_exclusao = [](db::ClientDataSet&) {
        return QStringLiteral("Confirma a exclusão permanente do Item do Manifesto ?");
    };

    forms::DeclaracaoGradeMovimento condutores;
    condutores.nome = QStringLiteral("dbcondutores");
    condutores.detalhe = GradeCondutores;
    condutores.colunas = {{"CONDUTOR", QStringLiteral("Condutor")},
                          {"NOME_CONDUTOR", QStringLiteral("Nome do Condutor"), {}, true},
                          {"CPF_CONDUTOR", QStringLiteral("CPF"), {}, true}};
    // The question is built from the row about to go, so the user sees which driver is meant.
    condutores.pergunta_exclusao = [](db::ClientDataSet& l) {
        return QStringLiteral("Desejas Realmente Excluir o Condutor ") +
               texto_campo_transporte(l.fieldByName("NOME_CONDUTOR")) +
               QStringLiteral(" do Manifesto ?");
    };

    forms::DeclaracaoGradeMovimento cidades;
    cidades.nome = QStringLiteral("dbcidades");
    cidades.detalhe = GradeCidades;
    cidades.colunas = {{"CIDADE", QStringLiteral("Cidade")},
                       {"NOME_CIDADE", QStringLiteral("Nome da Cidade"), {}, true},
                       {"ESTADO", QStringLiteral("UF"), {}, true}};
    cidades.pergunta_exclusao = [](db::ClientDataSet& l) {
        return QStringLiteral("Desejas Realmente Excluir a Cidade ") +
               texto_campo_transporte(l.fieldByName("NOME_CIDADE")) +
               QStringLiteral(" do Manifesto ?");
    };
    return {docs, condutores, cidades};
}

void Tfrmmov_manifesto_documento_fiscal::montaItens() {
    QTableView* t = tabela(GradeDocumentos);
    t->setColumnWidth(ColDocChave, 300);
    mostraColunasDocumento();
}

// Hooks the grids' datasets, deletions and keys. Every handler already in place is copied into the
// new one and called before the work added here, so the base form's behaviour stays. A second call
// would wrap the handlers again and run the added work twice.
void Tfrmmov_manifesto_documento_fiscal::ligaItens() {
    db::ClientDataSet& docs = registro().detalhe(GradeDocumentos);
    const auto liga = [this] {
        db::ClientDataSet& d = registro().detalhe(GradeDocumentos);
        d.fieldByName("IDENTIFICACAO_ARQUIVO_XML").onChange = [this](db::Field& f) {
            chaveDigitada(f);
        };
        d.fieldByName("CIDADE_DESCARREGAMENTO").onChange = [this](db::Field& f) {
            cidadeDigitada(f);
        };
    };
    // The field handlers are put on again at each opening. A dataset that is already open has had
    // its afterOpen, which is why it is also bound directly just below.
    docs.afterOpen = [liga, antes = docs.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        liga();
    };
    if (docs.active()) {
        liga();
    }
    for (const auto& [g, coluna] : {std::pair{GradeCondutores, "CONDUTOR"}, std::pair{GradeCidades, "CIDADE"}}) {
        db::ClientDataSet& l = registro().detalhe(g);
        // The init-captures copy the loop's bindings into the lambda, which outlives the temporary
        // list being walked. The column name is a string literal, so keeping only its pointer is
        // enough.
        const auto ligaCodigo = [this, g = g, coluna = coluna](db::ClientDataSet& ds) {
            ds.fieldByName(coluna).onChange = [this, g](db::Field& f) { codigoDigitado(g, f); };
        };
        l.afterOpen = [ligaCodigo, antes = l.afterOpen](db::ClientDataSet& ds) {
            if (antes) {
                antes(ds);
            }
            ligaCodigo(ds);
        };
        if (l.active()) {
            ligaCodigo(l);
        }
    }
    // antesPostarDocumento refuses a row by throwing Abort, which leaves this handler before the
    // post goes on.
    docs.beforePost = [this, antes = docs.beforePost](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        antesPostarDocumento(ds);
    };
    // A row without a key is none.
    docs.afterPost = [antes = docs.afterPost](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // antesPostarDocumento lets a blank key through on purpose, so the row can be posted and
        // then removed here instead of holding the user in the grid.
        if (texto_campo_transporte(ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML")).isEmpty()) {
            ds.deleteRecord();
        }
    };
    docs.beforeDelete = [this, antes = docs.beforeDelete](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // Runs before the deletion because the row's SEQ and key are still needed to find the
        // amounts to take back.
        tiraTotaisDocumento(ds);
    };

    // Drivers and cities are taken off only while the manifest is being changed; a stored
    // manifest's lock is taken before any row goes.
    for (std::size_t g : {GradeDocumentos, GradeCondutores, GradeCidades}) {
        // Returning false keeps the row. Drivers and cities are refused outright when the manifest
        // is not in edit, while a document goes on to the question. A grid without a question
        // deletes nothing, and the lock is requested only after the user has said yes.
        grade(g).confirmaExclusao = [this, g, pergunta = grade(g).confirmaExclusao] {
            if (g != GradeDocumentos && !emEdicao()) {
                return false;
            }
            if (!pergunta || !pergunta()) {
                return false;
            }
            bloqueia_registro();
            return true;
        };
    }

    // F4 the column's lookup (only while editing), F3 the registration of the driver or city.
    const auto teclas = [this](std::size_t g) {
        // Returning true means the key was dealt with here; whatever is not consumed goes to the
        // handler that was there before, or is reported as unhandled when there was none.
        grade(g).tecla = [this, g, antes = grade(g).tecla](int k, Qt::KeyboardModifiers m) {
            const int coluna = tabela(g)->currentIndex().column();
            if (m == Qt::NoModifier && (k == Qt::Key_F4 || k == Qt::Key_F3)) {
                // Stays empty on a column without a lookup, and F4 then falls through to the
                // previous handler. F3 does the same when cadastro is blank, as it is throughout
                // the documents grid.
                std::function<void()> consulta;
                QString cadastro;
                if (g == GradeDocumentos && coluna == ColDocChave) {
                    consulta = [this] { consultaDocumento(); };
                } else if (g == GradeDocumentos && coluna == ColDocCidade) {
                    consulta = [this] { consultaCidadeDescarregamento(); };
                } else if (g == GradeCondutores && coluna == 0) {
                    consulta = [this] { consultaCondutor(); };
                    cadastro = QStringLiteral("frmcad_condutor_veiculo");
                } else if (g == GradeCidades && coluna == 0) {
                    consulta = [this] { consultaCidadeCarregamento(); };
                    cadastro = QStringLiteral("frmcad_cidade");
                }
                // On a column with a lookup F4 is consumed even outside editing; it just opens
                // nothing then.
                if (k == Qt::Key_F4 && consulta) {
                    if (emEdicao()) {
                        consulta();
                    }
                    restaura_tela(dm->Firebird, *this);
                    return true;
                }
                if (k == Qt::Key_F3 && !cadastro.isEmpty()) {
                    abreTela(cadastro, this);
                    restaura_tela(dm->Firebird, *this);
                    return true;
                }
            }
            // Ctrl+Delete is swallowed in the drivers and cities grids, so the earlier handler
            // does not see it there. The documents grid still passes it on.
            if (m == Qt::ControlModifier && k == Qt::Key_Delete && g != GradeDocumentos) {
                return true;
            }
            if (m == Qt::NoModifier && (k == Qt::Key_Return || k == Qt::Key_Enter) && coluna == 0) {
                db::ClientDataSet& ds = registro().detalhe(g);
                // Enter on a blank key means the list of documents is finished: the unposted new
                // row is cancelled and the focus leaves the grid. With a key present, Enter goes
                // on to the previous handler.
                if (g == GradeDocumentos &&
                    texto_campo_transporte(ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML")).isEmpty()) {
                    if (ds.state() == db::ClientDataSet::State::Insert) {
                        ds.cancel();
                    }
                    focaCampo(QStringLiteral("edtnumero_ciot"));
                    return true;
                }
                const char* nome = g == GradeCondutores ? "NOME_CONDUTOR" : "NOME_CIDADE";
                // Only the last row ends the list: one further up without a name (its driver
                // or city gone from the registry) is passed like any other.
                const bool ultima = ds.state() == db::ClientDataSet::State::Insert ||
                                    ds.recNo() >= ds.recordCount();
                if (g != GradeDocumentos && ultima &&
                    texto_campo_transporte(ds.fieldByName(nome)).isEmpty()) {
                    if (ds.state() == db::ClientDataSet::State::Insert) {
                        ds.cancel();
                    }
                    if (g == GradeCondutores) {
                        focaCampo(QStringLiteral("dbcidades"));
                    } else {
                        focaCampo(QStringLiteral("cbtipo_responsavel_seguro"));
                    }
                    return true;
                }
            }
            return antes ? antes(k, m) : false;
        };
    };
    for (std::size_t g : {GradeDocumentos, GradeCondutores, GradeCidades}) {
        teclas(g);
    }
}

// Tells how many rows of a grid have the given column filled in; a dataset that is not open counts
// as zero.
int Tfrmmov_manifesto_documento_fiscal::linhasInformadas(std::size_t g, const char* coluna) {
    db::ClientDataSet& ds = registro().detalhe(g);
    if (!ds.active()) {
        return 0;
    }
    int n = 0;
    if (editando_item_mdfe(ds) && !texto_campo_transporte(ds.fieldByName(coluna)).isEmpty()) {
        ++n;
    }
    // Walking a clone leaves the grid's own cursor, and any row being edited, where they are.
    db::ClientDataSet outro;
    outro.cloneCursor(ds);
    for (outro.first(); !outro.eof(); outro.next()) {
        if (!texto_campo_transporte(outro.fieldByName(coluna)).isEmpty()) {
            ++n;
        }
    }
    return n;
}

// Compares the key's model with the document type in the manifest's header. Only the two opposite
// pairs are refused, so a header with a blank type accepts either, and other models pass. On
// refusal the key is emptied, the user is told and true is returned; the caller only has to stop.
bool Tfrmmov_manifesto_documento_fiscal::tipoRecusado(db::ClientDataSet& ds,
                                                      const QString& digitos) {
    const QString tipo = texto_campo_transporte(cabecalho().fieldByName("TIPO_DOCUMENTO"));
    const QString modelo = modelo_chave_mdfe(digitos);
    QString mensagem;
    if (modelo == QLatin1String("55") && tipo == QLatin1String("CTe")) {
        mensagem = QStringLiteral(
            "Não é possível informar NFe em um Manifesto que já contenha um CTe. Verifique...");
    } else if (modelo == QLatin1String("57") && tipo == QLatin1String("NFe")) {
        mensagem = QStringLiteral(
            "Não é possível informar CTe em um Manifesto que já contenha uma NFe. Verifique...");
    }
    if (mensagem.isEmpty()) {
        return false;
    }
    // Clearing the key fires its onChange, and the raised flag makes chaveDigitada ignore it. The
    // earlier value is put back instead of a plain false, so a caller that had already raised the
    // flag keeps it.
    const bool antes = preenchendo_;
    preenchendo_ = true;
    ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML").clear();
    preenchendo_ = antes;
    mostra_mensagem(mensagem);
    return true;
}

bool Tfrmmov_manifesto_documento_fiscal::chaveRepetida(db::ClientDataSet& ds,
                                                       const QString& digitos) {
    // The same document twice would count its value and weight twice.
    const int seq = inteiro_mdfe(ds.fieldByName("SEQ"));
    db::ClientDataSet outro;
    outro.cloneCursor(ds);
    bool repetida = false;
    for (outro.first(); !outro.eof() && !repetida; outro.next()) {
        // Both sides are reduced to digits, so the same key is recognised with or without its
        // punctuation.
        repetida =
            inteiro_mdfe(outro.fieldByName("SEQ")) != seq &&
            somente_numeros(outro.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString()) == digitos;
    }
    if (!repetida) {
        return false;
    }
    const bool antes = preenchendo_;
    preenchendo_ = true;
    ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML").clear();
    preenchendo_ = antes;
    mostra_mensagem(QStringLiteral("Documento Fiscal já Informado neste Manifesto. Verifique..."));
    return true;
}

// Finds the document behind a key in the company's own tables, sales invoices for model 55 and
// transport documents for 57, and then among purchases. Nothing found, or another model, returns
// achou false with zero amounts, which callers handle as a document without city or totals.
Tfrmmov_manifesto_documento_fiscal::DocumentoChave Tfrmmov_manifesto_documento_fiscal::le_documento(
    const QString& digitos, bool empresa_unica) const {
    DocumentoChave d;
    // The queries compare CNPJ_CPF with this formatted text, not with the key's bare digits.
    const QString cnpj = formata_cnpj(digitos.mid(6, 14));
    const QString modelo = modelo_chave_mdfe(digitos);
    // In the digits "35 2412 11222333000181 55 001 000000005" this reads "001" as series 1, and
    // the next line reads "000000005" as number 5.
    const int serie = digitos.mid(22, 3).toInt();
    const int numero = digitos.mid(25, 9).toInt();
    // Reads by position, so each query must select city, city name, value and weight in that
    // order. Only the first row is used, and nulls become zero or blank.
    const auto le = [&d](db::Statement& st) {
        st.execute();
        if (st.next()) {
            d.achou = true;
            d.cidade = st.field(0).isNull() ? 0 : st.field(0).asInteger();
            d.nome_cidade = st.field(1).isNull() ? QString() : st.field(1).asString().trimmed();
            d.valor = st.field(2).isNull() ? 0.0 : st.field(2).asDouble();
            d.peso = st.field(3).isNull() ? 0.0 : st.field(3).asDouble();
        }
        st.close();
    };
    // The company of the key's CNPJ: the single one when posted; any of its rows when typed, each
    // sought by company, series and number (the key's order: an IN over the companies would have
    // the server read the company's documents one by one until it met the one typed).
    const auto busca = [&](const std::string& sql) {
        // The SQL handed in stops right after "EMPRESA ", and each branch completes the
        // comparison, here with a subquery and below with one company's code.
        if (empresa_unica) {
            db::Statement st(dm->Firebird,
                             sql + "= (SELECT CADASTRO FROM CAD_EMPRESA WHERE CNPJ_CPF = :CNPJ)");
            st.param("SERIE") = serie;
            st.param("NUMERO") = numero;
            st.param("CNPJ") = cnpj;
            le(st);
            return;
        }
        std::vector<int> empresas;
        db::Statement doCnpj(dm->Firebird,
                             "SELECT CADASTRO FROM CAD_EMPRESA WHERE CNPJ_CPF = :CNPJ");
        doCnpj.param("CNPJ") = cnpj;
        doCnpj.execute();
        while (doCnpj.next()) {
            empresas.push_back(doCnpj.field(0).asInteger());
        }
        doCnpj.close();
        for (const int empresa : empresas) {
            db::Statement st(dm->Firebird, sql + "= :EMPRESA");
            st.param("SERIE") = serie;
            st.param("NUMERO") = numero;
            st.param("EMPRESA") = empresa;
            le(st);
            // Stops at the first company that has the document, so a later one cannot overwrite
            // what was read.
            if (d.achou) {
                return;
            }
        }
    };
    if (modelo == QLatin1String("55")) {
        busca(
            "SELECT CIDADE_CLIENTE, NOME_CIDADE_CLIENTE, TOTAL_NOTA, PESO_BRUTO "
            "FROM MOV_NOTA_FISCAL_VENDA WHERE SERIE = :SERIE AND NUMERO = :NUMERO AND EMPRESA ");
    } else if (modelo == QLatin1String("57")) {
        busca(
            "SELECT CIDADE_DESTINATARIO, NOME_CIDADE_DESTINATARIO, TOTAL_NOTA_FISCAL, FRETE_PESO "
            "FROM MOV_CONHECIMENTO_TRANSPORTE WHERE SERIE = :SERIE AND NUMERO = :NUMERO AND "
            "EMPRESA ");
    } else {
        return d;
    }
    if (d.achou) {
        return d;
    }
    // Received from a supplier: its city and the invoice's value, no weight.
    db::Statement st(dm->Firebird,
                     "SELECT F.CIDADE, C.NOME, N.TOTAL_NOTA, 0 FROM MOV_NOTA_FISCAL_COMPRA N "
                     "JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR "
                     "LEFT JOIN CAD_CIDADE C ON C.CADASTRO = F.CIDADE "
                     "WHERE N.EMPRESA = :EMPRESA AND N.SERIE_NOTA_FISCAL = :SERIE "
                     "AND N.NUMERO_NOTA_FISCAL = :NUMERO AND N.MODELO_DOCUMENTO_FISCAL = :MODELO "
                     "AND F.CNPJ_CPF = :CNPJ");
    // Here the key's CNPJ is the supplier's, so the receiving company cannot come from the key and
    // is the one currently in use.
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    st.param("MODELO") = modelo;
    st.param("CNPJ") = cnpj;
    le(st);
    return d;
}

void Tfrmmov_manifesto_documento_fiscal::soma_totais_documento(int seq, const Soma& soma) {
    // A row's amounts count once: what it added before is taken back first.
    Soma liquido = soma;
    // Example: row 2 had added 100.00 and 10 of weight, and its key now names a document of 150.00
    // and 12. The net change is 50.00 and 2, while somas_ keeps the full 150.00 and 12 for the
    // next change.
    if (const auto it = somas_.find(seq); it != somas_.end()) {
        liquido.valor -= it->second.valor;
        liquido.peso -= it->second.peso;
    }
    somas_[seq] = soma;
    // No net change leaves the header alone, so it is not put into edit for nothing.
    if (liquido.valor == 0 && liquido.peso == 0) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    db::Field& valor = c.fieldByName("VALOR_TOTAL_MERCADORIA");
    db::Field& peso = c.fieldByName("PESO_TOTAL_MERCADORIA");
    // With valor_digitado_ set, the header's value is kept as it stands, while the weight still
    // follows the documents. Both sums are held at zero or above.
    if (!valor_digitado_) {
        valor.setValue(std::max(0.0, valor_campo_transporte(valor) + liquido.valor));
    }
    peso.setValue(std::max(0.0, valor_campo_transporte(peso) + liquido.peso));
}

// Takes a row's amounts out of the header when the row is deleted, using what somas_ remembers for
// its SEQ.
void Tfrmmov_manifesto_documento_fiscal::tiraTotaisDocumento(db::ClientDataSet& ds) {
    const int seq = inteiro_mdfe(ds.fieldByName("SEQ"));
    if (somas_.find(seq) == somas_.end()) {
        // A stored row: what its document adds as it stands now.
        const QString digitos =
            somente_numeros(ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString());
        // The number ends at digit 34 (25 + 9), so a shorter key, a blank one included, names no
        // document and changes no total.
        if (digitos.size() < 34) {
            return;
        }
        const DocumentoChave d = le_documento(digitos, false);
        // Recording the amounts first lets the call below subtract them: with 150.00 recorded and
        // an empty Soma passed, the net is -150.00, and a header of 500.00 becomes 350.00.
        somas_[seq] = {d.valor, d.peso};
    }
    soma_totais_documento(seq, {});
    // The call above left a zero entry for this SEQ. Erasing it makes a later row with the same
    // number start without a history.
    somas_.erase(seq);
}

// Answers a typed key by filling series, number, city and city name from it, then bringing the
// header's totals up to date. It ignores changes made by the code itself, which run with
// preenchendo_ raised.
void Tfrmmov_manifesto_documento_fiscal::chaveDigitada(db::Field& f) {
    if (preenchendo_) {
        return;
    }
    db::ClientDataSet& ds = registro().detalhe(GradeDocumentos);
    const QString digitos = somente_numeros(f.asString());
    // The checks stop at the first that applies, so the user gets one message at most; both
    // refusals have already emptied the key by the time this returns.
    if (digitos.isEmpty() || tipoRecusado(ds, digitos) || chaveRepetida(ds, digitos)) {
        return;
    }
    const QString modelo = modelo_chave_mdfe(digitos);
    if (modelo != QLatin1String("55") && modelo != QLatin1String("57")) {
        return;
    }
    // Raised so that writing the city below does not set off cidadeDigitada, which would read the
    // name again. Fim lowers it on every way out, an exception from the query included.
    preenchendo_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{preenchendo_};
    const bool nfe = modelo == QLatin1String("55");
    ds.fieldByName(nfe ? "SERIE_NFE" : "SERIE_CTE").setValue(digitos.mid(22, 3).toInt());
    ds.fieldByName(nfe ? "NUMERO_NFE" : "NUMERO_CTE").setValue(digitos.mid(25, 9).toInt());
    const DocumentoChave d = le_documento(digitos, false);
    // An NF-e whose city is not found keeps the city already in the row. A CT-e gets 0 and no
    // name, which antesPostarDocumento reads as a city not given.
    if (d.cidade > 0 || !nfe) {
        if (d.cidade > 0) {
            ds.fieldByName("CIDADE_DESCARREGAMENTO").setValue(d.cidade);
            poe_valor_cortado(ds.fieldByName("NOME_CIDADE_DESCARREGAMENTO"),
                              db::Value(d.nome_cidade));
        } else {
            ds.fieldByName("CIDADE_DESCARREGAMENTO").setValue(0);
            ds.fieldByName("NOME_CIDADE_DESCARREGAMENTO").clear();
        }
    }
    // A document that was not found passes zeros, which takes back whatever this row had added
    // under its previous key.
    soma_totais_documento(inteiro_mdfe(ds.fieldByName("SEQ")), {d.valor, d.peso});
}

// Last check before a document row is stored: type and duplicate, then the city's existence, then
// the data still missing from the row. It either returns with the row ready or throws Abort.
void Tfrmmov_manifesto_documento_fiscal::antesPostarDocumento(db::ClientDataSet& ds) {
    const QString digitos = somente_numeros(ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString());
    if (digitos.isEmpty()) {
        return;  // dropped after the post
    }
    if (tipoRecusado(ds, digitos) || chaveRepetida(ds, digitos)) {
        throw Abort();
    }
    // Always ends by throwing, so the code after a call needs no return. The flag covers only the
    // clearing of the city and is restored before the message and the move to the city column.
    const auto recusa = [this, &ds](const QString& mensagem) {
        const bool antes = preenchendo_;
        preenchendo_ = true;
        ds.fieldByName("CIDADE_DESCARREGAMENTO").clear();
        ds.fieldByName("NOME_CIDADE_DESCARREGAMENTO").clear();
        preenchendo_ = antes;
        mostra_mensagem(mensagem);
        grade(GradeDocumentos).vaiParaColuna(ColDocCidade);
        throw Abort();
    };
    const int cidade = inteiro_mdfe(ds.fieldByName("CIDADE_DESCARREGAMENTO"));
    // cidadeDigitada keeps an unknown code and merely blanks its name, so it is here that such a
    // code is stopped.
    if (cidade > 0) {
        const forms::LinhaCodigo l =
            forms::le_linha_codigo("SELECT CADASTRO FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO",
                                   {{"CADASTRO", db::Value(cidade)}});
        if (l.empty()) {
            recusa(QStringLiteral("Cidade de descarregamento inválida. Verifique..."));
        }
    }
    const QString modelo = modelo_chave_mdfe(digitos);
    const bool nfe = modelo == QLatin1String("55");
    const bool conhecido = nfe || modelo == QLatin1String("57");
    preenchendo_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{preenchendo_};
    // A key picked from a lookup comes without series and number: they are the key's.
    if (conhecido) {
        ds.fieldByName(nfe ? "SERIE_NFE" : "SERIE_CTE").setValue(digitos.mid(22, 3).toInt());
        ds.fieldByName(nfe ? "NUMERO_NFE" : "NUMERO_CTE").setValue(digitos.mid(25, 9).toInt());
    }
    // With a city in place nothing remains to be looked up, and a key of another model is stored
    // without requiring one.
    if (cidade > 0 || !conhecido) {
        return;
    }
    const DocumentoChave d = le_documento(digitos, true);
    if (d.cidade < 1) {
        // recusa puts back the value it finds, so lowering the flag first lets the message and the
        // focus move run with the field handlers active.
        preenchendo_ = false;
        recusa(QStringLiteral("Cidade de descarregamento não informada. Verifique..."));
    }
    ds.fieldByName("CIDADE_DESCARREGAMENTO").setValue(d.cidade);
    poe_valor_cortado(ds.fieldByName("NOME_CIDADE_DESCARREGAMENTO"), db::Value(d.nome_cidade));
    // Needed for a key picked with F4, which chaveDigitada ignored. For a typed key already
    // counted, soma_totais_documento subtracts the earlier amounts first, so running twice adds
    // nothing.
    soma_totais_documento(inteiro_mdfe(ds.fieldByName("SEQ")), {d.valor, d.peso});
}

// Fills in the name for a typed city code. An unknown code blanks the name but stays in the row,
// with no message until the row is posted.
void Tfrmmov_manifesto_documento_fiscal::cidadeDigitada(db::Field& f) {
    if (preenchendo_) {
        return;
    }
    preenchendo_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{preenchendo_};
    db::ClientDataSet& ds = registro().detalhe(GradeDocumentos);
    const forms::LinhaCodigo l =
        forms::le_linha_codigo("SELECT NOME FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO",
                               {{"CADASTRO", db::Value(inteiro_mdfe(f))}});
    if (l.empty()) {
        ds.fieldByName("NOME_CIDADE_DESCARREGAMENTO").clear();
    } else {
        poe_valor_cortado(ds.fieldByName("NOME_CIDADE_DESCARREGAMENTO"),
                          l.at(QStringLiteral("NOME")));
    }
}

// Lets the user pick a document and puts its key in the current row. The lookup screens answer
// through globals: codigo_retorno carries the number, serie_documento the series and
// empresa_retorno the company.
void Tfrmmov_manifesto_documento_fiscal::consultaDocumento() {
    db::ClientDataSet& ds = registro().detalhe(GradeDocumentos);
    // Any header type other than "NFe", a blank one included, opens the CT-e lookup.
    const bool nfe =
        texto_campo_transporte(cabecalho().fieldByName("TIPO_DOCUMENTO")) == QLatin1String("NFe");
    // Kept so that the value serie_documento had before the lookup can be put back once the answer
    // is read.
    const QString serie_antes = serie_documento;
    texto_retorno.clear();
    // Zeroed before the screen opens, so closing it without a choice leaves a number below 1 and
    // the row is not touched.
    codigo_retorno = 0;
    empresa_retorno = 0;
    filtro_relatorio.clear();
    if (nfe) {
        abreTela(QStringLiteral("frmcons_nota_fiscal_venda"), this);
    } else {
        // Only an authorised CT-e travels.
        status_consulta_conhecimento = QStringLiteral("CTE Autorizada");
        abreTela(QStringLiteral("frmcons_conhecimento_transporte"), this);
        status_consulta_conhecimento.clear();
    }
    const int numero = codigo_retorno;
    // The leading "0" turns a blank series into "0" and leaves others unchanged in value: "1"
    // becomes "01", read as 1.
    const int serie = (QStringLiteral("0") + serie_documento.trimmed()).toInt();
    // The condition groups as (nfe or no company returned): an NF-e is sought in the current
    // company, and a CT-e in the company the lookup returned, if any.
    const int empresa = nfe || empresa_retorno < 1 ? empresa_atual : empresa_retorno;
    serie_documento = serie_antes;
    if (numero < 1) {
        return;
    }
    const forms::LinhaCodigo l = forms::le_linha_codigo(
        nfe ? "SELECT IDENTIFICACAO_ARQUIVO_XML_NFE AS ARQUIVO FROM MOV_NOTA_FISCAL_VENDA "
              "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO"
            : "SELECT IDENTIFICACAO_ARQUIVO_XML_CTE AS ARQUIVO FROM MOV_CONHECIMENTO_TRANSPORTE "
              "WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO",
        {{"EMPRESA", db::Value(empresa)},
         {"SERIE", db::Value(serie)},
         {"NUMERO", db::Value(numero)}});
    const QString arquivo = forms::coluna_linha(l, "ARQUIVO").trimmed();
    // A document without a stored file name has no key to offer, so the row is not even opened for
    // editing.
    if (arquivo.isEmpty()) {
        return;
    }
    // Series, number, city and totals follow when the row is posted.
    edita_linha_mdfe(grade(GradeDocumentos));
    preenchendo_ = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{preenchendo_};
    ds.fieldByName("IDENTIFICACAO_ARQUIVO_XML").setValue(formata_chave_acesso(arquivo));
}

// Opens the city lookup with the current name as its starting text. Only the code is written, with
// preenchendo_ not raised here, so cidadeDigitada responds and fills in the name.
void Tfrmmov_manifesto_documento_fiscal::consultaCidadeDescarregamento() {
    db::ClientDataSet& ds = registro().detalhe(GradeDocumentos);
    texto_retorno = texto_campo_transporte(ds.fieldByName("NOME_CIDADE_DESCARREGAMENTO"));
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_cidade"), this);
    if (codigo_retorno < 1) {
        return;
    }
    edita_linha_mdfe(grade(GradeDocumentos));
    ds.fieldByName("CIDADE_DESCARREGAMENTO").setValue(codigo_retorno);
}

// Shared by the driver and loading city lookups: semente names the column whose text starts the
// search, and sql reads the chosen code. The row is opened for editing only after a choice, so a
// cancelled lookup leaves no empty row behind.
void Tfrmmov_manifesto_documento_fiscal::consultaLinha(std::size_t g, const QString& tela,
                                                       const char* semente, const char* sql,
                                                       const ColunasConsulta& colunas) {
    db::ClientDataSet& ds = registro().detalhe(g);
    texto_retorno = texto_campo_transporte(ds.fieldByName(semente));
    codigo_retorno = 0;
    abreTela(tela, this);
    if (codigo_retorno < 1) {
        return;
    }
    const forms::LinhaCodigo l =
        forms::le_linha_codigo(sql, {{"CADASTRO", db::Value(codigo_retorno)}});
    edita_linha_mdfe(grade(g));
    copia_linha_mdfe(ds, l, colunas);
}

void Tfrmmov_manifesto_documento_fiscal::consultaCondutor() {
    // The lock is requested before the lookup opens, not after the choice.
    bloqueia_registro();
    consultaLinha(GradeCondutores, QStringLiteral("frmcons_condutor_veiculo"), "NOME_CONDUTOR",
                  kCondutorMdfe.sql, kCondutorMdfe.colunas);
}

void Tfrmmov_manifesto_documento_fiscal::consultaCidadeCarregamento() {
    consultaLinha(GradeCidades, QStringLiteral("frmcons_cidade"), "NOME_CIDADE", kCidadeMdfe.sql,
                  kCidadeMdfe.colunas);
}

// A code that names no row is said and emptied with its name, never kept half filled.
void Tfrmmov_manifesto_documento_fiscal::codigoDigitado(std::size_t g, db::Field& f) {
    if (preenchendo_) {
        return;
    }
    // copia_linha_mdfe writes the code column as well, which would call this method again without
    // the flag.
    const QScopedValueRollback<bool> preenchendo(preenchendo_, true);
    const LinhaGradeMdfe& linha = g == GradeCondutores ? kCondutorMdfe : kCidadeMdfe;
    // Taken before the copy below, which clears the field when the code is unknown and would leave
    // the message nothing to quote.
    const QString texto = texto_campo_transporte(f);
    const int codigo = inteiro_mdfe(f);
    forms::LinhaCodigo l;
    // Blank, zero or non-numeric text is not looked up; the row's columns are simply cleared.
    if (codigo > 0) {
        if (g == GradeCondutores) {
            bloqueia_registro();
        }
        l = forms::le_linha_codigo(linha.sql, {{"CADASTRO", db::Value(codigo)}});
    }
    copia_linha_mdfe(registro().detalhe(g), l, linha.colunas);
    // Typing 9999 for a driver that does not exist clears code, name and CPF and shows "Condutor
    // 9999 não Cadastrado. Verifique..."; emptying the field clears the same columns without a
    // message.
    if (l.empty() && !texto.isEmpty()) {
        mostra_mensagem(QString::fromUtf8(linha.desconhecido).arg(texto));
    }
}

}  // namespace zx::transporte
