<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Dialogs</name>
    <message>
        <source>quorvel01のﾊﾞｰｼﾞｮﾝ情報</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>超臨界(&amp;P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>亜臨界(&amp;B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終点から続ける(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>描画(&amp;D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重ねて描画(&amp;O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>クリア(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>図をコピー(&amp;Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>図を保存(&amp;S)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>線形化</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>線の意味</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行の色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分岐図</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>終了</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>クリア</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>描画</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nullclineを表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スピード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>遅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの終了(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>平衡点 (0, 0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>固有値 λ = A ± i = %1 ± i</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型: 安定焦点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型: 弱い焦点（非双曲型）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型: 不安定焦点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周期軌道: あり、安定（A &gt; 0）
半径 √A = %1、周期 2π = %2
乗数 e^(−4πA) = %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周期軌道: なし（A ≤ 0）
どの軌道も原点へ減衰</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最後の実行（A = %1）: 周期軌道へ近づく</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振幅 %1（√A = %2、差 %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周期 %1（2π = %2、差 %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>—（まだ実行がありません。描画すると測定します）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行 %1: 始点 (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ほか %1 本（色は順に繰り返し）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A = %1（%2 … %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最後の実行（測定値、理論値、差）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>測定中…（実行が終わると表示します）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最後の実行（A = %1）: 原点へ減衰</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振幅 —、周期 —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x_max, x_minの値が不正です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y_max, y_minの値が不正です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>t_maxの値が不正です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画像をクリップボードにコピー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画像を PNG ファイルに保存...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アニメーションとして保存...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データを CSV ファイルに保存...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>方向場を表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分岐図を表示...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画像を保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アニメーションを保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アニメーション (*.gif *.webp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>データを保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルに保存できませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名前の拡張子から画像の形式が分かりません（.png、.jpg、.jpeg、.bmp、.ppm）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名前の拡張子からアニメーションの形式が分かりません（.gif、.webp）。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>このフォルダーには、ファイルを丸ごと置き換えるための一時ファイルを作れません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>書き込み禁止のファイルです。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ファイルの所有者とグループを保てません。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>読み出す側のいない FIFO です。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アニメーションが %1 フレームになり、上限の %2 フレームを超えます。
スピードバーを速い側（右）へ動かして描き直すか、重ねて描く軌道を減らしてください。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>クリックした点を x(0), y(0) にして、今の図に重ねて軌道を描きます。
描画ボタンは図を消してから描きます。右クリックでコピー・保存・方向場。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>図を消して x(0), y(0) から軌道を描きます。
描画中は Esc で残りをすぐに描きます。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アニメーションを作っています…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スピード %1: %2 ステップ、画面で約 %3 秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スピード %1: %2 ステップ、画面で約 %3 秒（Nullcline の %4 秒を含む）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スピード %1: %2 ステップ、待たずに描画</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安定焦点: 指数的に速く r ~ C e^(At)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>弱い焦点: 代数的に遅く r = r0/√(1 + 2r0²t)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>半径 r(%1) = %2
（理論値 %3、差 %4）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回転周期 %1（2π = %2、差 %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>回転周期 —</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（短い実行: 正の x 軸を 2 回横切る前に終了）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（始点が平衡点 (0, 0) で、動かない）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（r が 0 に丸められ、回転が止まった）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（数値解が発散: 速度を遅くして刻み幅を小さく）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安定な平衡点 x = 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不安定な平衡点 x = 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安定な周期軌道 x = ±√A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>いまの A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行ごとの測定振幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>← →: 0.01、Shift+← → / PageUp PageDown: 0.1、Home End: 両端</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（入力の %1 から 0.01 刻みの値へ）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分岐図のデータを CSV ファイルに保存...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A を動かすアニメーションとして保存...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A を %1 から %2 まで動かしています…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>安定な周期軌道（外側）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不安定な周期軌道（内側）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周期軌道の折れ A = −1/4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原点と外側の周期軌道が共存する範囲</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追従した振幅の軌跡（1 歩に 1 点）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>型: 弱い焦点（非双曲型）
r&apos; ≈ r³ &gt; 0: ゆっくり外へ離れる</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>外側の周期軌道: 安定、周期 2π
半径 %1、乗数 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内側の周期軌道: 不安定、周期 2π
半径 %1、乗数 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周期軌道: 1 本、半安定（A = −1/4 の折れ）
半径 %1、乗数 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内側の周期軌道: なし（A = 0 で原点へ縮んだ）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>周期軌道: なし（A &lt; −1/4）
どの軌道も原点へ減衰</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A = −1/4 で周期軌道の対が生まれる（折れ）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A = −1/4 で 2 本が合体して消える（折れ）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最後の実行（A = %1）: 外側の周期軌道へ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最後の実行（A = %1）: 内側の周期軌道の上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振幅 %1（半径 %2、差 %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内側の周期軌道（半径 %1）の内側から</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行 %1: 始点 (%2, %3) → 周期軌道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行 %1: 始点 (%2, %3) → 原点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>実行 %1: 始点 (%2, %3) → 内側の軌道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>振幅 %1（半径 %2）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>r(%1) = %2（理論値 %3）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾚﾃﾞｨ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示
ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示
終了</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>無題</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 が見つかりませんでした。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 を開けませんでした。(%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ｱﾌﾟﾘｹｰｼｮﾝの内部ｴﾗｰです。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字を入力してください。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
