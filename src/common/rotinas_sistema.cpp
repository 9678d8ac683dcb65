/*
 * Separate helpers that do not call one another. The background picture, the user row and the
 * invoice number depend on the login globals for the company or the user, so those must be set
 * before the calls.
 */
#include "common/rotinas_sistema.h"

#include "common/configuracao_inicial.h"
#include "common/metadados_banco.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/os/service_manager.h"
#include "platform/report/printer_output.h"

#include <QSysInfo>
#include <QLabel>
#include <QPixmap>

#include <random>

namespace zx {

// For company 3 it tries fundo_3.jpg, fundo_3.jpeg and fundo_3.bmp, then the three fundo files. A
// file that is missing or cannot be decoded gives a null pixmap and the search moves on.
bool carrega_imagem_fundo_menu(QLabel* imagem) {
    const QString pasta = junta_caminho(diretorio_programa, QStringLiteral("picture"));
    for (const QString& base :
         {QStringLiteral("fundo_%1").arg(empresa_atual), QStringLiteral("fundo")}) {
        for (const char* ext : {".jpg", ".jpeg", ".bmp"}) {
            const QPixmap p(junta_caminho(pasta, base + QLatin1String(ext)));
            if (!p.isNull()) {
                imagem->setPixmap(p);
                return true;
            }
        }
    }
    return false;
}

bool reabre_usuario_sistema(db::Connection& banco, db::Provider& provedor,
                            db::ClientDataSet& usuario) {
    // The columns are checked before anything is changed, so on false the parameters and the open
    // dataset are as they were.
    for (const char* coluna :
         {"USA_ICONES_AREA_TRABALHO", "RESPONSAVEL_ASSISTENCIA", "PADRAO_IMPRESSAO"}) {
        if (!verifica_campo_existe(banco, QStringLiteral("CAD_USUARIO_SISTEMA"),
                                   QLatin1String(coluna))) {
            return false;
        }
    }
    provedor.param("EMPRESA") = empresa_atual;
    provedor.param("CADASTRO") = usuario_logado;
    // Closed and opened again so that the row is fetched with the parameters just set.
    usuario.close();
    usuario.open();
    return true;
}

void atualiza_descricao_telas_menu(db::Connection& banco, db::Transaction& transacao,
                                   const std::vector<std::pair<QString, QString>>& entradas) {
    transacao.startIfNone();
    db::Statement st(banco, "UPDATE CAD_TELA_SISTEMA SET DESCRICAO = :DESCRICAO WHERE NOME = :NOME",
                     &transacao);
    for (const auto& [nome, legenda] : entradas) {
        if (legenda == QLatin1String("-")) {
            continue;
        }
        // A caption such as "&Clientes" is stored as "Clientes", without the menu's shortcut mark.
        st.param("DESCRICAO") = remove_e_comercial(legenda);
        st.param("NOME") = QStringLiteral("frm") + nome;
        st.execute();
        // Each entry is saved on its own: if a later one throws, the earlier descriptions stay.
        // Retaining keeps the transaction usable for the next turn.
        transacao.commitRetaining();
    }
}

QString obtem_impressora_padrao() {
    return report::defaultPrinterName();
}

int obtem_estado_servico(const QString& maquina, const QString& servico,
                         os::ServiceManager& gerenciador) {
    const QString m = maquina.trimmed();
    if (!m.isEmpty() && m.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0 &&
        m != QLatin1String("localhost") && m != QLatin1String("127.0.0.1")) {
        return 0;
    }
    return static_cast<int>(gerenciador.state(servico));
}

int gera_numero_aleatorio() {
    // Seeded once and kept between calls. Numbers may repeat, and the shared generator has no lock
    // for calls from several threads.
    static std::mt19937 gerador{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, 99999999)(gerador);
}

int obtem_proximo_nsu_nota_fiscal(db::Connection& banco) {
    // Read in every invoice's save: through the expression's index, not every invoice of the company.
    db::Statement st(banco, std::string("SELECT MAX(") + kNsuNumericoNotaFiscal +
                                ") NSU_NOTA_FISCAL FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = :EMPRESA");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    // MAX answers one row even without invoices, but with NULL in it; the first number is then 1.
    // With 41 as the highest the result is 42.
    int r = 1;
    if (st.next() && !st.fieldByName("NSU_NOTA_FISCAL").isNull()) {
        r = st.fieldByName("NSU_NOTA_FISCAL").asInteger() + 1;
    }
    st.close();
    return r;
}

}  // namespace zx
